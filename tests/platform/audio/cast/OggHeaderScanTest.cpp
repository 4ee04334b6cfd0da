// Where an Ogg stream's header ends, from pages built here: the page that completes the third
// packet of the first logical stream, wherever the pieces fed happen to split the bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/cast/OggHeaderScan.h"

using vd::audio::TOggHeaderScan;

namespace {

using TBytes = std::vector<std::uint8_t>;

// One page: its lacing values and a body of that many bytes (checksum left 0: not checked).
TBytes Page(std::uint32_t serial, const std::vector<std::uint8_t>& lacing) {
    TBytes p = {'O', 'g', 'g', 'S', 0, 0};
    p.resize(27, 0);
    for (int i = 0; i < 4; ++i)
        p[14 + i] = static_cast<std::uint8_t>(serial >> (8 * i));
    p[26] = static_cast<std::uint8_t>(lacing.size());
    std::size_t body = 0;
    for (std::uint8_t l : lacing) {
        p.push_back(l);
        body += l;
    }
    p.resize(p.size() + body, 0x5A);
    return p;
}

struct TCase {
    const char* Name;
    std::vector<TBytes> Pages;
    int CompletingPage; // index of the page whose last byte completes the header; -1 never
    bool Failed;
};

// The byte count after which the scan first says the header is whole, feeding `step` bytes at
// a time; -1 when it never does.
long CompleteAfter(const TBytes& stream, std::size_t step, TOggHeaderScan& scan) {
    for (std::size_t at = 0; at < stream.size(); at += step) {
        const std::size_t n = std::min(step, stream.size() - at);
        if (scan.Feed(stream.data() + at, n)) return static_cast<long>(at + n);
    }
    return -1;
}

} // namespace

TEST(OggHeaderScan, CompletesWithThePageThatEndsTheThirdPacket) {
    const std::uint32_t own = 0x1234, other = 0x9999;
    const std::vector<TCase> cases = {
        // Vorbis as oggenc writes it: identification alone, then comment and setup together.
        {"two header pages",
         {Page(own, {30}), Page(own, {255, 100, 255, 255, 10}), Page(own, {50, 60})},
         1,
         false},
        // The setup packet runs over into a third page (a lacing value of 255 ends no packet).
        {"setup over two pages",
         {Page(own, {30}), Page(own, {100, 255, 255}), Page(own, {255, 4, 70})},
         2,
         false},
        // One packet a page.
        {"a page each", {Page(own, {30}), Page(own, {40}), Page(own, {50}), Page(own, {60})}, 2, false},
        // Another logical stream's packets do not count toward the first one's header.
        {"other stream between",
         {Page(own, {30}), Page(other, {20}), Page(other, {20, 20}), Page(own, {40, 50})},
         3,
         false},
        // A page that carries no packet end (nor any segment) changes nothing.
        {"empty page", {Page(own, {30}), Page(own, {}), Page(own, {40}), Page(own, {50})}, 3, false},
        {"header cut short", {Page(own, {30}), Page(own, {40, 255})}, -1, false},
        {"not Ogg", {TBytes(64, 0xFF)}, -1, true},
    };
    for (const TCase& k : cases) {
        TBytes stream;
        long expected = -1;
        for (std::size_t i = 0; i < k.Pages.size(); ++i) {
            stream.insert(stream.end(), k.Pages[i].begin(), k.Pages[i].end());
            if (static_cast<int>(i) == k.CompletingPage) expected = static_cast<long>(stream.size());
        }
        for (std::size_t step : {std::size_t(1), std::size_t(7), std::size_t(27), stream.size()}) {
            SCOPED_TRACE(std::string(k.Name) + ", pieces of " + std::to_string(step));
            TOggHeaderScan scan;
            const long after = CompleteAfter(stream, step, scan);
            if (expected < 0) {
                EXPECT_EQ(after, -1);
            } else {
                // Never before the completing page's last byte, and at the latest with the piece
                // that holds it.
                EXPECT_GE(after, expected);
                EXPECT_LT(after, expected + static_cast<long>(step));
            }
            EXPECT_EQ(scan.Complete(), expected >= 0);
            EXPECT_EQ(scan.Failed(), k.Failed);
        }
    }
}

TEST(OggHeaderScan, AStreamThatBreaksOffAfterItsFirstPageIsNoOgg) {
    TBytes stream = Page(7, {30});
    stream.insert(stream.end(),
                  {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    TOggHeaderScan scan;
    EXPECT_FALSE(scan.Feed(stream.data(), stream.size()));
    EXPECT_TRUE(scan.Failed());
    // Once decided, more bytes change nothing.
    const TBytes more = Page(7, {40, 50});
    EXPECT_FALSE(scan.Feed(more.data(), more.size()));
    EXPECT_TRUE(scan.Failed());
}
