#pragma once
// A run of a record's keys said once: each member is exchanged under its own name, so the
// list of members is the table of keys. VD_KEYS(io.Rect, a, b); is io.Rect("a", a);
// io.Rect("b", b); VD_KEYS_OR(io.Int, 0, a, b); gives each key the default 0. The keys are
// read and written in the order of the list.
#include "skin/store/SkinRecordIo.h"

#define VD_KEYS(call, ...) VD_KEYS_EXPAND(VD_KEYS_ONE(call, __VA_ARGS__))
#define VD_KEYS_OR(call, def, ...) VD_KEYS_EXPAND(VD_KEYS_ONE_OR(call, def, __VA_ARGS__))

// Rescanning the expansion many times lets each step name the next one (up to 256 members).
#define VD_KEYS_EXPAND(...) VD_KEYS_EXPAND4(VD_KEYS_EXPAND4(VD_KEYS_EXPAND4(VD_KEYS_EXPAND4(__VA_ARGS__))))
#define VD_KEYS_EXPAND4(...) VD_KEYS_EXPAND2(VD_KEYS_EXPAND2(VD_KEYS_EXPAND2(VD_KEYS_EXPAND2(__VA_ARGS__))))
#define VD_KEYS_EXPAND2(...) VD_KEYS_EXPAND1(VD_KEYS_EXPAND1(VD_KEYS_EXPAND1(VD_KEYS_EXPAND1(__VA_ARGS__))))
#define VD_KEYS_EXPAND1(...) VD_KEYS_EXPAND0(VD_KEYS_EXPAND0(VD_KEYS_EXPAND0(VD_KEYS_EXPAND0(__VA_ARGS__))))
#define VD_KEYS_EXPAND0(...) __VA_ARGS__
#define VD_KEYS_PARENS ()
#define VD_KEYS_ONE(call, m, ...) call(#m, m) __VA_OPT__(; VD_KEYS_NEXT VD_KEYS_PARENS(call, __VA_ARGS__))
#define VD_KEYS_NEXT() VD_KEYS_ONE
#define VD_KEYS_ONE_OR(call, def, m, ...)                                                                    \
    call(#m, m, def) __VA_OPT__(; VD_KEYS_NEXT_OR VD_KEYS_PARENS(call, def, __VA_ARGS__))
#define VD_KEYS_NEXT_OR() VD_KEYS_ONE_OR
