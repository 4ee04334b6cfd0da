#pragma once
// The console's own error codes, above the engine's (AudioErrors.h): what a running stream's
// notification says went wrong, and which encoder program a stream needs and the PATH lacks.
// Each has a text of its own in the error table (StreamTexts.cpp).

namespace vd {

enum TStreamError : int {
    seErrorInEncoder = 257, // the encoder program died
    seConnectionDied = 258, // the server's connection died
    seCastTimeout = 259,    // the server took nothing for the cast's time-out
    seQueueOutSpace = 260,  // the cast's queue ran out of space
    seEncoderFreed = 261,   // the encoder was freed with its capture channel
    seNoAacPlus = 262,      // AAC+ without enc_aacPlus
    seNoLame = 263,
    seNoOggenc = 264,
    seNoFfmpeg = 265, // AAC with neither enc_aacPlus nor ffmpeg
};

} // namespace vd
