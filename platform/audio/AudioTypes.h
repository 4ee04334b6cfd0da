#pragma once
// The engine's handles, callback types and start flags: what the engine's calls and the parts
// behind them (capture channel, encoders) both speak.
#include <cstdint>

namespace vd::audio {

using HRECORD = std::uint32_t; // capture channel handle, 0 = none
using HDSP = std::uint32_t;    // DSP hook handle, 0 = none
using HENCODE = std::uint32_t; // encoder handle, 0 = none

// Flags of AE_RecordStart.
constexpr std::uint32_t AE_RECORD_PAUSE = 0x8000; // start paused; AE_ChannelPlay starts it

// Flags of AE_Encode_Start.
constexpr std::uint32_t AE_ENCODE_NOHEAD = 0x1;       // raw PCM only, no WAV header first
constexpr std::uint32_t AE_ENCODE_AUTOFREE = 0x40000; // freed together with its channel

// Returns false (keep nothing) to end the recording.
using RECORDPROC = bool (*)(HRECORD handle, const void* buffer, std::uint32_t length, void* user);
// May change the block in place before any encoder reads it.
using DSPPROC = void (*)(HDSP handle, HRECORD channel, void* buffer, std::uint32_t length, void* user);
using ENCODEPROC = void (*)(HENCODE handle, HRECORD channel, const void* buffer, std::uint32_t length,
                            void* user);
using ENCODENOTIFYPROC = void (*)(HENCODE handle, std::uint32_t status, void* user);

} // namespace vd::audio
