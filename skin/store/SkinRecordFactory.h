#pragma once
// The one way a skin's list of records makes a record from its kind word: a table of words and
// the record class each names, looked up in order.
#include "platform/rtl/String.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace vd {

template <class Base> struct TskRecordKind {
    using Factory = std::unique_ptr<Base> (*)(const String& Name);
    const char* Word;
    Factory Create;
};

template <class Base, class T> std::unique_ptr<Base> MakeRecord(const String& Name) {
    return std::make_unique<T>(Name);
}

// The record of the first kind whose word is Kind, named Name; null for a word no kind has.
template <class Base, std::size_t N>
std::unique_ptr<Base> CreateRecord(const TskRecordKind<Base> (&Kinds)[N], std::string_view Kind,
                                   const String& Name) {
    for (const TskRecordKind<Base>& k : Kinds)
        if (Kind == k.Word) return k.Create(Name);
    return nullptr;
}

} // namespace vd
