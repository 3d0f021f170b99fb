// Frame assembly from pieces of every size, frames back to back, and impossible length fields.
#include <gtest/gtest.h>

#include <vector>

#include "editor/net/FrameAssembler.h"
#include "tests/editor/net/HexBytes.h"

namespace {

// Feeds the stream in pieces of the given size and collects the frames it yields.
std::vector<std::vector<uint8_t>> Assemble(const std::vector<uint8_t>& stream, size_t piece,
                                           FrameAssembler::State* last = nullptr) {
    FrameAssembler assembler;
    std::vector<std::vector<uint8_t>> frames;
    size_t at = 0;
    // Only a refused length ends this loop before the stream does: after a finished frame, Reset
    // has put the assembler back to collecting by the time the state is looked at again.
    while (at < stream.size() && assembler.GetState() == FrameAssembler::State::COLLECTING) {
        const size_t size = std::min(piece, stream.size() - at);
        size_t used = 0;
        while (used < size && assembler.GetState() == FrameAssembler::State::COLLECTING) {
            // Feed may take less than it is offered, because it stops at the end of a frame. With
            // pieces of 11, one call takes the 10 bytes of the first frame and the next call takes
            // the 1 byte left over.
            used += assembler.Feed(stream.data() + at + used, size - used);
            if (assembler.GetState() == FrameAssembler::State::COMPLETE) {
                // The bytes are copied out before Reset, which hands the same buffer to the next
                // frame.
                frames.push_back(PacketBytes(assembler.Frame(), assembler.FrameLength()));
                assembler.Reset();
            }
        }
        at += size;
    }
    if (last) *last = assembler.GetState();
    return frames;
}

TEST(FrameAssembler, FramesComeOutWholeWhateverThePieceSize) {
    const std::vector<uint8_t> first = HexBytes("0A 00 04 01 00 00 01 02 03 04");
    const std::vector<uint8_t> second = HexBytes("07 00 02 01 00 00 01");
    std::vector<uint8_t> big(4096, 0xAB);
    // The length field is little-endian: 00 10 reads as 0x1000 = 4096, the largest length that is
    // accepted.
    big[0] = 0x00;
    big[1] = 0x10;
    std::vector<uint8_t> stream = first;
    stream.insert(stream.end(), second.begin(), second.end());
    stream.insert(stream.end(), big.begin(), big.end());
    // The stream is 10 + 7 + 4096 = 4113 bytes. Size 1 splits the length field, 6 ends with the
    // header, 10 ends exactly with the first frame, 11 runs over into the second, and 10000 holds
    // everything.
    for (size_t piece : {1u, 2u, 3u, 5u, 6u, 7u, 10u, 11u, 4096u, 10000u}) {
        const auto frames = Assemble(stream, piece);
        ASSERT_EQ(frames.size(), 3u) << "pieces of " << piece;
        EXPECT_EQ(frames[0], first) << "pieces of " << piece;
        EXPECT_EQ(frames[1], second) << "pieces of " << piece;
        EXPECT_EQ(frames[2], big) << "pieces of " << piece;
    }
}

TEST(FrameAssembler, AsksOnlyForWhatTheFrameStillNeeds) {
    FrameAssembler assembler;
    EXPECT_EQ(assembler.BytesWanted(), 2u);
    assembler.WritePointer()[0] = 0x0A;
    EXPECT_EQ(assembler.Commit(1), FrameAssembler::State::COLLECTING);
    EXPECT_EQ(assembler.BytesWanted(), 1u) << "one byte of the length field is not a length";
    assembler.WritePointer()[0] = 0x00;
    assembler.Commit(1);
    // The length 0x000A counts its own two bytes, so 10 - 2 = 8 are left.
    EXPECT_EQ(assembler.BytesWanted(), 8u);
    assembler.Commit(6);
    EXPECT_EQ(assembler.BytesWanted(), 2u);
    EXPECT_EQ(assembler.Commit(2), FrameAssembler::State::COMPLETE);
    EXPECT_EQ(assembler.FrameLength(), 10u);
}

TEST(FrameAssembler, ImpossibleLengthsAreRefused) {
    const struct {
        const char* name;
        std::vector<uint8_t> stream;
        FrameAssembler::State state;
    } cases[] = {
        {"length 0", HexBytes("00 00 02 01 00 00 00"), FrameAssembler::State::MALFORMED},
        {"length 5", HexBytes("05 00 02 01 00"), FrameAssembler::State::MALFORMED},
        {"length 4097", HexBytes("01 10 02 01 00 00"), FrameAssembler::State::MALFORMED},
        {"length 65535", HexBytes("FF FF 02 01 00 00"), FrameAssembler::State::MALFORMED},
        {"length 6, header alone", HexBytes("06 00 03 01 00 00"), FrameAssembler::State::COMPLETE},
    };
    for (const auto& c : cases) {
        FrameAssembler assembler;
        // The refused lengths lie just outside 6 to 4096 (5, and 01 10 = 0x1001 = 4097) and at the
        // extremes of 16 bits.
        assembler.Feed(c.stream.data(), c.stream.size());
        EXPECT_EQ(assembler.GetState(), c.state) << c.name;
        // Both end states want nothing, so a caller that reads BytesWanted bytes cannot run past a
        // finished or refused frame.
        EXPECT_EQ(assembler.BytesWanted(), 0u) << c.name;
    }
}

}  // namespace
