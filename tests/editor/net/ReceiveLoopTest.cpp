// The receive loop over a scripted source: split and concatenated frames, the end of the
// stream, and the rule for receive errors.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "editor/net/ReceiveLoop.h"
#include "tests/editor/net/HexBytes.h"

namespace {

// One scripted answer of the source: bytes (at most what is asked), the end, or an error code.
struct Step {
    enum Kind { DATA, END, ERROR } kind;
    std::vector<uint8_t> bytes;
    int error = 0;
};

Step Data(const std::string& hex) { return Step{Step::DATA, HexBytes(hex), 0}; }
Step End() { return Step{Step::END, {}, 0}; }
Step Error(int code) { return Step{Step::ERROR, {}, code}; }

class ScriptedSource : public ReceiveSource {
public:
    explicit ScriptedSource(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {}
    int Receive(uint8_t* buffer, size_t size) override {
        ++calls;
        // A script that runs out answers like the end of the stream, so a loop that reads further
        // than expected still stops.
        if (steps_.empty()) return 0;
        Step& step = steps_.front();
        // The END step stays in the queue, so every later call reports the end again.
        if (step.kind == Step::END) return 0;
        if (step.kind == Step::ERROR) {
            // The code is kept for LastError, which the loop can ask after the -1, in the manner
            // of a socket call and WSAGetLastError.
            error_ = step.error;
            steps_.pop_front();
            return -1;
        }
        // A step larger than the request is handed out in parts: of ten bytes, a request for 2
        // leaves 8 for the next call. A DATA step must not be empty, since its 0 would read as the
        // end of the stream.
        const size_t take = std::min(size, step.bytes.size());
        std::copy(step.bytes.begin(), step.bytes.begin() + take, buffer);
        step.bytes.erase(step.bytes.begin(), step.bytes.begin() + take);
        if (step.bytes.empty()) steps_.pop_front();
        return static_cast<int>(take);
    }
    int LastError() override { return error_; }
    bool Closing() override { return false; }
    int calls = 0;

private:
    std::deque<Step> steps_;
    int error_ = 0;
};

struct ScriptRun {
    ReceiveEnd end;
    std::vector<std::vector<uint8_t>> frames;
};

ScriptRun RunScript(std::vector<Step> steps) {
    ScriptedSource source(std::move(steps));
    ScriptRun run;
    run.end = RunReceiveLoop(source, [&](const uint8_t* frame, size_t length) {
        // The frame is copied because the pointer belongs to the loop and is good only during the
        // call; returning true asks for the next frame.
        run.frames.push_back(PacketBytes(frame, length));
        return true;
    });
    return run;
}

const char* const REPLY = "0A 00 04 01 00 00 01 02 03 04";

TEST(ReceiveLoop, Scripts) {
    // The error cases pin down one rule: three errors in a row are survived, the fourth ends the
    // loop, and received data starts the count again, so 3 + 3 with a reply between them is fine.
    // Each error drops a partial frame. The codes 10054, 10004 and 10093 end the loop at the first
    // occurrence, and the reply scripted behind them is never read.
    const struct {
        const char* name;
        std::vector<Step> steps;
        ReceiveEnd end;
        size_t frames;
    } cases[] = {
        {"ten bytes in pieces of 6 and 4", {Data("0A 00 04 01 00 00"), Data("01 02 03 04"), End()},
         ReceiveEnd::END_OF_STREAM, 1},
        {"one byte at a time", {Data("0A"), Data("00"), Data("04"), Data("01 00 00 01 02 03"), Data("04"), End()},
         ReceiveEnd::END_OF_STREAM, 1},
        {"two replies in one piece", {Data("0A 00 04 01 00 00 01 02 03 04 07 00 02 01 00 00 01"), End()},
         ReceiveEnd::END_OF_STREAM, 2},
        {"closed without a reply", {End()}, ReceiveEnd::END_OF_STREAM, 0},
        {"closed in the middle of a reply", {Data("0A 00 04 01"), End()}, ReceiveEnd::END_OF_STREAM, 0},
        {"three errors then data", {Error(10060), Error(10060), Error(10060), Data(REPLY), End()},
         ReceiveEnd::END_OF_STREAM, 1},
        {"four errors in a row", {Error(10060), Error(10038), Error(997), Error(87), Data(REPLY), End()},
         ReceiveEnd::TOO_MANY_ERRORS, 0},
        {"errors apart do not add up",
         {Error(87), Error(87), Error(87), Data(REPLY), Error(87), Error(87), Error(87), Data(REPLY), End()},
         ReceiveEnd::END_OF_STREAM, 2},
        {"an error drops the partial reply", {Data("0A 00 04 01"), Error(87), Data(REPLY), End()},
         ReceiveEnd::END_OF_STREAM, 1},
        {"connection reset", {Error(10054), Data(REPLY)}, ReceiveEnd::CONNECTION_LOST, 0},
        {"interrupted call", {Error(10004), Data(REPLY)}, ReceiveEnd::CONNECTION_LOST, 0},
        {"socket layer not started", {Error(10093), Data(REPLY)}, ReceiveEnd::CONNECTION_LOST, 0},
        {"length field 2", {Data("02 00 04 01 00 00 01 02 03 04"), End()}, ReceiveEnd::MALFORMED_FRAME, 0},
        {"length field 5000", {Data("88 13"), Data(REPLY), End()}, ReceiveEnd::MALFORMED_FRAME, 0},
        {"reply then a bad length", {Data(REPLY), Data("FF FF"), End()}, ReceiveEnd::MALFORMED_FRAME, 1},
    };
    for (const auto& c : cases) {
        const ScriptRun run = RunScript(c.steps);
        EXPECT_EQ(run.end, c.end) << c.name;
        EXPECT_EQ(run.frames.size(), c.frames) << c.name;
        // Comparing the low length byte is enough, as the frames in these scripts are shorter than
        // 256 bytes.
        for (const auto& frame : run.frames) EXPECT_EQ(frame[0], frame.size()) << c.name;
    }
}

TEST(ReceiveLoop, ConcatenatedRepliesKeepTheirOrderAndBytes) {
    // The texts join without a blank, which does no harm because digits are paired by position: 10
    // + 7 bytes arrive as one piece of 17.
    const ScriptRun run = RunScript({Data(std::string(REPLY) + "07 00 02 01 00 00 01"), End()});
    ASSERT_EQ(run.frames.size(), 2u);
    EXPECT_EQ(run.frames[0], HexBytes(REPLY));
    EXPECT_EQ(run.frames[1], HexBytes("07 00 02 01 00 00 01"));
}

TEST(ReceiveLoop, StopsWhenTheFrameHandlerRefuses) {
    ScriptedSource source({Data(REPLY), Data(REPLY), End()});
    int frames = 0;
    // The first call raises the count to 1, and 1 < 1 is false, so the handler refuses at once.
    // The second reply is ready in the source but must not be handed over.
    EXPECT_EQ(RunReceiveLoop(source, [&](const uint8_t*, size_t) { return ++frames < 1; }), ReceiveEnd::CLOSING);
    EXPECT_EQ(frames, 1);
}

}  // namespace
