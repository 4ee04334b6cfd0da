#pragma once
// Follows the pages at the start of an Ogg stream until its header is whole: the first three
// packets of the first logical stream (Vorbis: identification, comment and setup). A server
// keeps these to give every listener; a title update that comes before it has them all can
// leave the mount sending nothing more.
#include <cstddef>
#include <cstdint>

namespace vd::audio {

class TOggHeaderScan {
public:
    static constexpr int HeaderPackets = 3;

    // The next bytes of the stream, in order and in pieces of any size. True once the page that
    // completes the header has been fed (in this piece or before).
    bool Feed(const std::uint8_t* data, std::size_t size);
    bool Complete() const { return FState == TState::Done; }
    // The stream does not start as Ogg does: there is no header to wait for.
    bool Failed() const { return FState == TState::Failed; }

private:
    enum class TState { Head, Lacing, Body, Done, Failed };
    static constexpr std::size_t HeadSize = 27;

    void EndHead();
    void EndLacing();

    TState FState = TState::Head;
    std::uint8_t FHead[HeadSize] = {};
    std::uint8_t FLacing[255] = {};
    std::size_t FHave = 0;     // bytes of the head or lacing table read so far
    std::size_t FBodyLeft = 0; // bytes of the page body still to come
    int FPageEnds = 0;         // packets that end in the page being read
    bool FFirstPage = true;
    std::uint32_t FSerial = 0; // the first logical stream's
    bool FOwnStream = false;   // the page being read belongs to it
    int FPackets = 0;          // its packets completed so far
};

} // namespace vd::audio
