/*
 * Parses Ogg page framing as a byte-driven state machine (27-byte head, lacing table, body), so
 * pieces may be split anywhere. EndHead and EndLacing move between the states and count the
 * packets that end in pages of the first logical stream until three are whole. Once the state is
 * Done or Failed, further bytes are ignored.
 */
#include "platform/audio/cast/OggHeaderScan.h"

#include <algorithm>

namespace vd::audio {

bool TOggHeaderScan::Feed(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    while (at < size && FState != TState::Done && FState != TState::Failed) {
        switch (FState) {
        case TState::Head: {
            // The fixed head may arrive over several Feed calls; FHave counts the bytes held so
            // far.
            const std::size_t n = std::min(size - at, HeadSize - FHave);
            std::copy(data + at, data + at + n, FHead + FHave);
            FHave += n;
            at += n;
            if (FHave == HeadSize) EndHead();
            break;
        }
        case TState::Lacing: {
            // Byte 26 of the head is the page's segment count, so the lacing table holds 0 to 255
            // bytes and fits FLacing.
            const std::size_t segments = FHead[26];
            const std::size_t n = std::min(size - at, segments - FHave);
            std::copy(data + at, data + at + n, FLacing + FHave);
            FHave += n;
            at += n;
            if (FHave == segments) EndLacing();
            break;
        }
        case TState::Body: {
            const std::size_t n = std::min(size - at, FBodyLeft);
            FBodyLeft -= n;
            at += n;
            if (FBodyLeft == 0) {
                if (FOwnStream) FPackets += FPageEnds;
                // The scan is done once three packets of the first stream have ended; otherwise
                // the next page head follows.
                FState = FPackets >= HeaderPackets ? TState::Done : TState::Head;
            }
            break;
        }
        default:
            break;
        }
    }
    return Complete();
}

void TOggHeaderScan::EndHead() {
    // Capture pattern and stream structure version 0; anything else is not a page.
    if (FHead[0] != 'O' || FHead[1] != 'g' || FHead[2] != 'g' || FHead[3] != 'S' || FHead[4] != 0) {
        FState = TState::Failed;
        return;
    }
    // Bytes 14 to 17 hold the serial number, least significant byte first.
    const std::uint32_t serial =
        static_cast<std::uint32_t>(FHead[14]) | static_cast<std::uint32_t>(FHead[15]) << 8 |
        static_cast<std::uint32_t>(FHead[16]) << 16 | static_cast<std::uint32_t>(FHead[17]) << 24;
    // The first page's serial becomes the stream that is followed. Pages of other streams are
    // still parsed, but their packets are not counted.
    if (FFirstPage) FSerial = serial;
    FFirstPage = false;
    FOwnStream = serial == FSerial;
    FHave = 0;
    FState = TState::Lacing;
    // With no segments there is no lacing to read, and Feed would never reach EndLacing for this
    // page.
    if (FHead[26] == 0) EndLacing();
}

void TOggHeaderScan::EndLacing() {
    // A lacing value below 255 ends a packet; the page's packets are whole once its body is.
    FPageEnds = 0;
    FBodyLeft = 0;
    for (std::size_t i = 0; i < FHead[26]; ++i) {
        // For example, lacing 255, 255, 10 gives a 520-byte body in which one packet ends.
        FBodyLeft += FLacing[i];
        FPageEnds += FLacing[i] < 255;
    }
    FHave = 0;
    FState = TState::Body;
    // An empty body gets no Body step in Feed, so the page is finished here.
    if (FBodyLeft == 0) {
        if (FOwnStream) FPackets += FPageEnds;
        FState = FPackets >= HeaderPackets ? TState::Done : TState::Head;
    }
}

} // namespace vd::audio
