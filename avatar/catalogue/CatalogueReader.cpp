// Parsers of avatar.dat and avatar.inx. Every count and offset is checked against the file
// before anything is allocated, so a damaged file fails cleanly instead of being trusted.
//
// Readings of the tables: the three section offsets are absolute and each section starts
// with a signed 32-bit count; a count of 0 or below gives an empty table. A frame's count of
// frames or body parts that the rest of the file cannot hold, or a negative frame count,
// makes the table inconsistent and fails it.
#include "avatar/catalogue/CatalogueReader.h"

#include <algorithm>

#include "framework/io/ByteReader.h"

namespace {

// Turns the raw bytes of the catalogue files into records. A section parser seeks through the
// header to its section, reads the count and checks it against the bytes left, then sizes a local
// vector and fills it field by field. Fixed-size records need no further checks after that, while
// actions vary in length and are checked again at each frame and body-part count. Results move to
// the caller's outputs as the last step, so a failure part-way leaves those outputs untouched.
constexpr uint32_t HEADER_SIZE = 12;

// Positions the reader at the section whose offset is stored at headerOffset.
bool SeekSection(ByteReader& in, uint32_t headerOffset, const char* name, std::string& error) {
    uint32_t offset = 0;
    if (in.Size() < HEADER_SIZE || !in.Seek(headerOffset) || !in.U32(offset)) {
        error = "the header of section offsets is truncated";
        return false;
    }
    // The four bytes asked for here are the section's count, which lets ReadCount read it without
    // testing the result. In a file of 100 bytes, offset 96 is the last one accepted.
    if (!in.Seek(offset) || in.Remaining() < 4) {
        error = std::string("section ") + name + " starts at " + std::to_string(offset) +
                ", beyond the end of the file (" + std::to_string(in.Size()) + " bytes)";
        return false;
    }
    return true;
}

// Reads a section count; 0 or below means nothing follows. The records must fit the file.
bool ReadCount(ByteReader& in, uint32_t recordSize, const char* what, uint32_t& count, std::string& error) {
    int32_t stored = 0;
    in.I32(stored);
    // Clamping comes before the size check, so a stored -5 becomes 0, passes and yields an empty
    // table instead of an error.
    count = stored > 0 ? static_cast<uint32_t>(stored) : 0;
    if (!in.Fits(count, recordSize)) {
        error = std::string("the ") + what + " count " + std::to_string(count) +
                " needs more bytes than the file holds";
        return false;
    }
    return true;
}

// The && chain runs left to right, so the order of the calls is the layout on file: 4 + 4 + 1 + 3
// + 4 = 16 bytes, which must stay equal to BACKDROP_RECORD_SIZE.
bool ReadBackdrop(ByteReader& in, BackdropRecord& r) {
    return in.I32(r.kind) && in.I32(r.id) && in.U8(r.shown) && in.Bytes(r.notRead, 3) && in.I32(r.price);
}

bool ReadLayer(ByteReader& in, FrameLayer& l) {
    return in.I32(l.notUsed) && in.I32(l.image) && in.I32(l.turn) && in.I32(l.x) && in.I32(l.y);
}

// Here the unused word follows the image, whereas in ReadLayer it comes first. Both records take
// 20 bytes, so swapping the two readers would not show up as a size error.
bool ReadBodyPart(ByteReader& in, BodyPart& p) {
    return in.I32(p.image) && in.I32(p.notUsed) && in.I32(p.x) && in.I32(p.y) && in.U32(p.directionMask);
}

bool ReadFrame(ByteReader& in, FrameRecord& f, std::string& error) {
    int32_t notUsed = 0;
    uint32_t partCount = 0;
    if (!in.U32(f.duration) || !in.I32(f.bodyTurn) || !in.I32(notUsed) || !in.U32(partCount)) return false;
    for (FrameLayer& layer : f.layers)
        if (!ReadLayer(in, layer)) return false;
    // The check stands after the layers because the body parts follow them on file, so only the
    // bytes really left for parts are counted. It must precede the resize, which would otherwise
    // allocate whatever a damaged count asks for.
    if (!in.Fits(partCount, BODY_PART_SIZE)) {
        error = "its body-part count " + std::to_string(partCount) + " needs more bytes than the file holds";
        return false;
    }
    f.bodyParts.resize(partCount);
    for (BodyPart& part : f.bodyParts)
        if (!ReadBodyPart(in, part)) return false;
    return true;
}

bool ReadAction(ByteReader& in, ActionRecord& a, std::string& error) {
    uint8_t notUsed8 = 0;
    uint16_t notUsed16 = 0;
    // These fields take 17 bytes without padding, so they are read one at a time and cannot be
    // copied over the struct as a block.
    if (!in.U32(a.id) || !in.I32(a.frameCount) || !in.U8(notUsed8) || !in.I32(a.price) || !in.U16(notUsed16) ||
        !in.U16(a.key)) {
        error = "its header is truncated";
        return false;
    }
    // The sign is tested first because the cast would turn -1 into 4294967295. The size test uses
    // the fixed part of a frame, so 3 frames need at least 3 x 216 = 648 bytes; their body parts
    // come on top and are checked in ReadFrame.
    if (a.frameCount < 0 || !in.Fits(static_cast<uint32_t>(a.frameCount), FRAME_FIXED_SIZE)) {
        error = "its frame count " + std::to_string(a.frameCount) + " does not fit the file";
        return false;
    }
    a.frames.resize(static_cast<size_t>(a.frameCount));
    for (size_t i = 0; i < a.frames.size(); ++i) {
        if (!ReadFrame(in, a.frames[i], error)) {
            // ReadFrame leaves the text empty when the bytes simply run out, and "truncated" fills
            // that gap. With the caller's prefix a message reads, for example, "action 7 of 250:
            // frame 3: truncated".
            error = "frame " + std::to_string(i) + ": " + (error.empty() ? "truncated" : error);
            return false;
        }
    }
    return true;
}

}  // namespace

bool ParseActionTable(const uint8_t* data, size_t size, bool dropAction1360,
                      std::vector<BackdropRecord>& backdrops, std::vector<ActionRecord>& actions,
                      std::string& error) {
    ByteReader in(data, size);
    if (!SeekSection(in, 0, "A", error)) return false;
    uint32_t count = 0;
    if (!ReadCount(in, BACKDROP_RECORD_SIZE, "backdrop", count, error)) return false;
    std::vector<BackdropRecord> newBackdrops(count);
    // The result can be ignored because ReadCount has already made sure that all the records fit.
    for (BackdropRecord& r : newBackdrops) ReadBackdrop(in, r);

    if (in.Remaining() < 4) {
        error = "section A ends before its action count";
        return false;
    }
    // Actions have no fixed length, so the 17-byte header serves as a lower bound: it keeps the
    // vector below from being sized by an absurd count, and ReadAction does the exact checks.
    if (!ReadCount(in, ACTION_HEADER_SIZE, "action", count, error)) return false;
    std::vector<ActionRecord> newActions(count);
    for (size_t i = 0; i < newActions.size(); ++i) {
        std::string why;
        if (!ReadAction(in, newActions[i], why)) {
            error = "action " + std::to_string(i) + " of " + std::to_string(count) + ": " + why;
            return false;
        }
    }
    // Removal waits until everything is parsed, since the start of an action is known only once
    // the one before it has been read to its end.
    if (dropAction1360) {
        newActions.erase(std::remove_if(newActions.begin(), newActions.end(),
                                        [](const ActionRecord& a) { return a.id == PLAYER_ONLY_ACTION_ID; }),
                         newActions.end());
    }
    backdrops = std::move(newBackdrops);
    actions = std::move(newActions);
    return true;
}

bool ParseAccessoryTable(const uint8_t* data, size_t size, std::vector<AccessoryRecord>& accessories,
                         std::string& error) {
    ByteReader in(data, size);
    uint32_t count = 0;
    if (!SeekSection(in, 4, "B", error) || !ReadCount(in, ACCESSORY_RECORD_SIZE, "accessory", count, error))
        return false;
    std::vector<AccessoryRecord> records(count);
    for (AccessoryRecord& r : records) {
        // The chain is used only for its left-to-right order, which is the file layout of 24
        // bytes; the count check already covers every read.
        in.I32(r.slot) && in.I32(r.notRead1) && in.U8(r.notRead2) && in.Bytes(r.notRead3, 3) && in.I32(r.variant) &&
            in.I32(r.price) && in.Bytes(r.notRead4, 2) && in.U16(r.id);
    }
    accessories = std::move(records);
    return true;
}

bool ParseItemTable(const uint8_t* data, size_t size, std::vector<ItemRecord>& items, std::string& error) {
    ByteReader in(data, size);
    uint32_t count = 0;
    if (!SeekSection(in, 8, "C", error) || !ReadCount(in, ITEM_RECORD_SIZE, "item", count, error)) return false;
    std::vector<ItemRecord> records(count);
    for (ItemRecord& r : records) {
        // These reads add up to the 40 bytes of ITEM_RECORD_SIZE. A field added or dropped here
        // without changing that constant would shift all later records and undo the guarantee of
        // the count check.
        in.I32(r.notRead1) && in.I32(r.slot) && in.I32(r.colour) && in.I32(r.kind) && in.I32(r.part1) &&
            in.I32(r.part2) && in.I32(r.part3) && in.U8(r.shown) && in.Bytes(r.notRead2, 3) && in.I32(r.price) &&
            in.Bytes(r.notRead3, 2) && in.U16(r.id);
    }
    items = std::move(records);
    return true;
}

bool ParseItemIndex(const uint8_t* data, size_t size, ItemIndexMap& index, std::string& error) {
    ByteReader in(data, size);
    uint32_t count = 0;
    // The index has no section header; its count is the first word of the file. It is unsigned, so
    // only 0 gives an empty index, and a stored -1 is taken as a huge count.
    if (!in.U32(count)) {
        error = "the entry count is missing";
        return false;
    }
    // An entry is 8 + 4 + 4 = 16 bytes, so a count of 3 needs 48 bytes after the count. Bytes
    // beyond the last entry are ignored.
    if (!in.Fits(count, INDEX_ENTRY_SIZE)) {
        error = "the entry count " + std::to_string(count) + " needs more bytes than the file holds";
        return false;
    }
    ItemIndexMap entries;
    for (uint32_t i = 0; i < count; ++i) {
        int64_t key = 0;
        ItemIndexEntry entry;
        in.I64(key) && in.U32(entry.offset) && in.U32(entry.size);
        entries.emplace(key, entry);  // a key already present keeps its first entry
    }
    index = std::move(entries);
    return true;
}
