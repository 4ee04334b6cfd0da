// The encoders on the I/O loop: what a block and its answer cost the loop, how soon the program's
// output reaches a sink, and what a program that hangs up on its pipes costs. Plain programs (cat,
// sh, head) stand in for encoders.
#include "platform/audio/AudioEngine.h"
#include "platform/audio/EncodedSink.h"
#include "platform/audio/Encoder.h"
#include "platform/audio/IoLoop.h"
#include "tests/platform/audio/AudioFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vd::audio {
namespace {

// A raw-PCM encoder on the given loop with a queue that never fills in these tests.
TEncoder::TParams LoopParams(TIoLoop& loop) {
    TEncoder::TParams p;
    p.Flags = AE_ENCODE_NOHEAD;
    p.QueueBytes = 1 << 20;
    p.Loop = &loop;
    return p;
}

void CountOutput(HENCODE, HRECORD, const void*, std::uint32_t length, void* user) {
    static_cast<std::atomic<std::size_t>*>(user)->fetch_add(length);
}

// Eight encoders that answer every block: the loop serves each answer in one read of a round it
// shares with whoever else is ready (never a round per byte or a loop that spins on a pipe
// with room), and what the programs write after the last block still reaches the callback.
TEST(EncoderLoop, EveryAnswerIsReadInABoundedNumberOfRoundsAndTheLastOneArrives) {
    TIoLoop loop("vd-test-io");
    constexpr int N = 8, Blocks = 40;
    constexpr std::size_t BlockSize = 4096;
    std::atomic<std::size_t> outs[N];
    std::vector<std::unique_ptr<TEncoder>> encs;
    for (int i = 0; i < N; ++i) {
        TEncoder::TParams p = LoopParams(loop);
        p.Proc = CountOutput;
        p.User = &outs[i];
        encs.push_back(std::make_unique<TEncoder>(p));
        ASSERT_EQ(encs.back()->Start("cat"), AE_OK);
    }
    const auto allWritten = [&] {
        return std::all_of(encs.begin(), encs.end(), [](const auto& e) { return e->Queued() == 0; });
    };
    ASSERT_TRUE(test::WaitUntil(allWritten));
    const std::vector<std::uint8_t> block(BlockSize, 0x5a);
    const std::uint64_t rounds0 = loop.Rounds();
    for (int b = 0; b < Blocks; ++b) {
        for (auto& e : encs)
            e->PushBlock(block.data(), block.size(), TEncoder::TClock::now());
        loop.Wake();
        ASSERT_TRUE(test::WaitUntil(allWritten)) << b;
    }
    const std::uint64_t rounds = loop.Rounds() - rounds0;
    for (int i = 0; i < N; ++i)
        EXPECT_TRUE(test::WaitUntil([&] { return outs[i].load() == Blocks * BlockSize; }))
            << i << ": " << outs[i].load();
    // The block's wake-up, at most one round per answer, and room for a wake that comes while a
    // round runs; a pipe watched while it has room would make it thousands.
    EXPECT_LE(rounds, Blocks * (N + 2u));
    for (auto& e : encs) {
        e->EndInput();
        e->MarkStopped();
        e->Finish();
    }
}

// Hands what it gets on as a cast does: it wakes the loop, and sends in the wake round that
// follows. It notes each delivery whose wake round was not the delivery's own round.
class TWakingSink : public TEncodedSink, public TIoHandler {
public:
    explicit TWakingSink(TIoLoop& loop) : Loop(loop) {}
    void Deliver(const std::uint8_t*, std::size_t size) override {
        if (Loop.InLoop()) DeliveredIn = Loop.Rounds();
        Size.fetch_add(size);
        Loop.Wake();
    }
    void OnWake() override {
        if (DeliveredIn != 0 && DeliveredIn != Loop.Rounds()) LateWakes.fetch_add(1);
        DeliveredIn = 0;
    }
    TIoLoop& Loop;
    std::uint64_t DeliveredIn = 0; // loop thread
    std::atomic<std::size_t> Size{0};
    std::atomic<int> LateWakes{0};
};

// Four programs that answer each block at once, each answer handed to a sink that wakes the loop
// as a cast does: a block costs the loop two rounds, its wake-up (the writes) and one gathered
// read (every read, and the sinks' wake-up served in the same round). The answer's first bytes
// waking the loop make it three or more; the sinks' wake-up taking a round of its own shows as
// a late wake.
TEST(EncoderLoop, ABlockThatEveryProgramAnswersAtOnceCostsTheLoopTwoRounds) {
    TIoLoop loop("vd-test-io");
    constexpr int N = 4, Blocks = 31;
    constexpr std::size_t BlockSize = 4096;
    std::vector<std::unique_ptr<TEncoder>> encs;
    std::vector<std::shared_ptr<TWakingSink>> sinks;
    for (int i = 0; i < N; ++i) {
        encs.push_back(std::make_unique<TEncoder>(LoopParams(loop)));
        ASSERT_EQ(encs.back()->Start("cat"), AE_OK);
        sinks.push_back(std::make_shared<TWakingSink>(loop));
        ASSERT_TRUE(encs.back()->AttachSink(sinks.back()));
        loop.Call([&] { loop.AddWakeHandler(sinks.back().get()); });
    }
    const std::vector<std::uint8_t> block(BlockSize, 0x5a);
    std::vector<std::uint64_t> rounds;
    for (std::size_t b = 1; b <= Blocks; ++b) {
        const std::uint64_t rounds0 = loop.Rounds();
        for (auto& e : encs)
            e->PushBlock(block.data(), block.size(), TEncoder::TClock::now());
        loop.Wake();
        ASSERT_TRUE(test::WaitUntil([&] {
            return std::all_of(sinks.begin(), sinks.end(),
                               [&](const auto& s) { return s->Size.load() == b * BlockSize; });
        })) << b;
        rounds.push_back(loop.Rounds() - rounds0);
    }
    std::sort(rounds.begin(), rounds.end());
    // The fewest: on a loaded machine an answer that comes after the read costs its block a round
    // or two more, but the answer's own wake-up would cost every block one.
    EXPECT_LE(rounds.front(), 2u) << "median " << rounds[Blocks / 2] << ", most " << rounds.back();
    for (auto& e : encs) {
        e->MarkStopped();
        e->Finish();
    }
    for (auto& s : sinks) {
        loop.Call([&] { loop.RemoveWakeHandler(s.get()); });
        EXPECT_EQ(s->LateWakes.load(), 0);
    }
}

// Keeps what it gets, with the wall-clock time of each delivery.
class TStampSink : public TEncodedSink {
public:
    void Deliver(const std::uint8_t* data, std::size_t size) override {
        const auto now = std::chrono::system_clock::now();
        std::lock_guard lock(Lock);
        Text.append(reinterpret_cast<const char*>(data), size);
        // Each line that this delivery completed: the time it was written, and now.
        std::size_t end = 0;
        while ((end = Text.find('\n', Parsed)) != std::string::npos) {
            const auto written = std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::nanoseconds(std::stoll(Text.substr(Parsed, end - Parsed)))));
            DelaysMs.push_back(std::chrono::duration<double, std::milli>(now - written).count());
            Parsed = end + 1;
        }
    }
    std::vector<double> Delays() {
        std::lock_guard lock(Lock);
        return DelaysMs;
    }
    std::mutex Lock;
    std::string Text;
    std::size_t Parsed = 0;
    std::vector<double> DelaysMs;
};

// The program's output reaches the sink as the program writes it, not when the next block wakes
// the loop. The child writes the time on its own schedule (every 50 ms) while blocks come at the
// capture's pace (120 ms): read on the blocks' wake-ups, a line would wait half a period on
// average; read as it comes, a few milliseconds.
TEST(EncoderLoop, OutputReachesTheSinkAsTheProgramWritesIt) {
    TIoLoop loop("vd-test-io");
    TEncoder::TParams p = LoopParams(loop);
    p.StopWaitMs = 100;
    TEncoder enc(p);
    ASSERT_EQ(enc.Start("sh -c 'cat >/dev/null & while sleep 0.05; do date +%s%N; done'"), AE_OK);
    auto sink = std::make_shared<TStampSink>();
    ASSERT_TRUE(enc.AttachSink(sink));
    const std::vector<std::uint8_t> block(21168, 0x5a); // 120 ms of 44.1 kHz stereo
    auto due = TEncoder::TClock::now();
    // Pacing the blocks, not waiting for a result: the lines are awaited below.
    for (int b = 0; b < 200 && sink->Delays().size() < 40; ++b) {
        ASSERT_TRUE(test::WaitUntil([&] { return TEncoder::TClock::now() >= due; }));
        enc.PushBlock(block.data(), block.size(), due);
        loop.Wake();
        due += std::chrono::milliseconds(120);
    }
    auto delays = sink->Delays();
    ASSERT_GE(delays.size(), 40u) << "the child wrote too little";
    std::sort(delays.begin(), delays.end());
    // A median, so that a stall of a loaded machine does not decide.
    EXPECT_LT(delays[delays.size() / 2], 20.0) << "longest " << delays.back() << " ms";
    enc.MarkStopped();
    enc.Finish();
}

// Programs that hang up on their pipes and keep running, or end: epoll reports a hang-up whatever
// a watch asked, so a pipe watched for nothing (stdin with room, stdout in the few milliseconds
// before its read) would turn the loop at once, round after round, until the next block came or
// the read was due: thousands of rounds. Over the start, one block and the 300 ms after it the loop
// takes a few dozen at most: the start, the block, its read, the polls for the reap of a program
// whose output ended.
TEST(EncoderLoop, AProgramThatHangsUpNeverSpinsTheLoop) {
    struct Case {
        const char* what;
        const char* line;
    } cases[] = {
        {"closes its stdin and keeps running", "sh -c 'exec 0<&-; exec sleep 30'"},
        // The shell's own read: its stdout closes a moment after the block goes in, while the
        // read of the output waits.
        {"closes its stdout at the first block and keeps running",
         "sh -c 'read x; exec 1>&-; exec sleep 30'"},
        {"ends at the first block", "head -c 1"},
    };
    const std::vector<std::uint8_t> block(14112, '\n'); // 80 ms of 44.1 kHz stereo; a line for read
    for (const auto& c : cases) {
        TIoLoop loop("vd-test-io");
        TEncoder::TParams p = LoopParams(loop);
        p.StopWaitMs = 100;
        TEncoder enc(p);
        const std::uint64_t rounds0 = loop.Rounds();
        const auto start = TEncoder::TClock::now();
        // Paced, not awaited: the rounds are counted over a stretch of time.
        const auto reached = [&](int ms) {
            return test::WaitUntil(
                [&] { return TEncoder::TClock::now() >= start + std::chrono::milliseconds(ms); });
        };
        ASSERT_EQ(enc.Start(c.line), AE_OK) << c.what;
        ASSERT_TRUE(reached(100));
        enc.PushBlock(block.data(), block.size(), TEncoder::TClock::now());
        loop.Wake();
        ASSERT_TRUE(reached(400));
        const std::uint64_t rounds = loop.Rounds() - rounds0;
        // The reap is polled every 5 ms for 100 ms, then every 100 ms; a spin makes thousands.
        EXPECT_LE(rounds, 60u) << c.what;
        enc.MarkStopped();
        enc.Finish();
    }
}

} // namespace
} // namespace vd::audio
