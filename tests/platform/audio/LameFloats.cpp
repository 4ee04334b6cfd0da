/*
 * Loads the MP3 encoder's library at run time, looks up each function of its C interface by name,
 * sets up an encoder as the lame command line does, and encodes the PCM block by block, reading
 * the processor's denormal-operand flag after each block. Counts and any error go into one
 * TLameFloats, and each failure path closes whatever it had opened before returning. On other
 * processors only an error comes back.
 */
#include "tests/platform/audio/LameFloats.h"

#include <dlfcn.h>
#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace vd::audio::test {

namespace {

// The library's C interface, as its header declares it (the header itself is not installed
// with the program's encoder).
using TLame = void*;
struct TLameApi {
    TLame (*Init)();
    int (*SetInSamplerate)(TLame, int);
    int (*SetNumChannels)(TLame, int);
    int (*SetBrate)(TLame, int);
    int (*SetFindReplayGain)(TLame, int);
    int (*InitParams)(TLame);
    int (*EncodeInterleaved)(TLame, short*, int, unsigned char*, int);
    int (*Close)(TLame);
};

// Casts dlsym's result to the pointer type F; a missing symbol leaves f null and returns false.
template <class F> bool Find(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(::dlsym(library, name));
    return f != nullptr;
}

} // namespace

TLameFloats LameDenormalBlocks(const std::vector<std::int16_t>& pcm, std::size_t blockFrames,
                               std::size_t fromFrame) {
    TLameFloats r;
#if defined(__x86_64__) || defined(__i386__)
    void* library = ::dlopen("libmp3lame.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        r.Error = std::string("libmp3lame.so.0: ") + ::dlerror();
        return r;
    }
    TLameApi api{};
    if (!Find(library, "lame_init", api.Init) ||
        !Find(library, "lame_set_in_samplerate", api.SetInSamplerate) ||
        !Find(library, "lame_set_num_channels", api.SetNumChannels) ||
        !Find(library, "lame_set_brate", api.SetBrate) ||
        !Find(library, "lame_set_findReplayGain", api.SetFindReplayGain) ||
        !Find(library, "lame_init_params", api.InitParams) ||
        !Find(library, "lame_encode_buffer_interleaved", api.EncodeInterleaved) ||
        !Find(library, "lame_close", api.Close)) {
        r.Error = "libmp3lame.so.0 lacks a function of its interface";
        ::dlclose(library);
        return r;
    }
    TLame lame = api.Init();
    // "lame -r -s 44100 --cbr -b 128": the program's line; the analysis is the lame program's
    // default (--replaygain-fast), which the library leaves off unless asked.
    if (!lame || api.SetInSamplerate(lame, 44100) < 0 || api.SetNumChannels(lame, 2) < 0 ||
        api.SetBrate(lame, 128) < 0 || api.SetFindReplayGain(lame, 1) < 0 || api.InitParams(lame) < 0) {
        r.Error = "lame refused the program's settings";
        if (lame) api.Close(lame);
        ::dlclose(library);
        return r;
    }
    // Sized at 1.25 bytes per frame plus 7200: for 1152-frame blocks that is 1440 + 7200 = 8640
    // bytes.
    std::vector<unsigned char> out(blockFrames * 5 / 4 + 7200);
    std::vector<short> block(blockFrames * 2);
    const std::size_t frames = pcm.size() / 2;
    // Only whole blocks are encoded: with 10000 frames in blocks of 4096, blocks start at 0 and
    // 4096, and the last 1808 frames are left out.
    for (std::size_t at = 0; at + blockFrames <= frames; at += blockFrames) {
        block.assign(pcm.begin() + long(at * 2), pcm.begin() + long((at + blockFrames) * 2));
        // The flags are sticky: cleared before the block, read after it.
        _mm_setcsr(_mm_getcsr() & ~0x3Fu);
        if (api.EncodeInterleaved(lame, block.data(), int(blockFrames), out.data(), int(out.size())) < 0) {
            r.Error = "lame failed to encode a block";
            break;
        }
        const bool denormal = (_mm_getcsr() & 0x02u) != 0;
        // Earlier blocks are still encoded, so the encoder's state carries into the blocks that
        // are counted.
        if (at < fromFrame) continue;
        ++r.Blocks;
        // The bool adds 1 or 0.
        r.Denormal += denormal;
    }
    api.Close(lame);
    ::dlclose(library);
#else
    (void)pcm, (void)blockFrames, (void)fromFrame;
    r.Error = "the denormal-operand flag is read on x86 only";
#endif
    return r;
}

} // namespace vd::audio::test
