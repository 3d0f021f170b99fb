// The records of the avatar catalogue as they are held in memory. Backdrop, accessory and
// item records keep every byte of the file, including those the system never reads.
#pragma once

#include <cstdint>
#include <vector>

struct BackdropRecord {
    int32_t kind = 0;  // 1 = backdrop A, 2 = backdrop B
    int32_t id = 0;
    uint8_t shown = 0;  // 0 = withdrawn
    uint8_t notRead[3] = {};
    int32_t price = 0;
};

struct FrameLayer {
    int32_t notUsed = 0;
    int32_t image = 0;  // 0 = the layer is empty in this frame
    int32_t turn = 0;
    int32_t x = 0;  // layer 0 only
    int32_t y = 0;  // layer 0 only
};

struct BodyPart {
    int32_t image = 0;
    int32_t notUsed = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t directionMask = 0;  // bit d set: drawn behind the composed frame when facing d
};

constexpr int FRAME_LAYER_COUNT = 10;

struct FrameRecord {
    uint32_t duration = 120;
    int32_t bodyTurn = 0;
    FrameLayer layers[FRAME_LAYER_COUNT];
    std::vector<BodyPart> bodyParts;
};

struct ActionRecord {
    uint32_t id = 0;
    int32_t frameCount = 0;
    int32_t price = 0;
    uint16_t key = 0;
    std::vector<FrameRecord> frames;
};

struct AccessoryRecord {
    int32_t slot = 0;  // 0..9
    int32_t notRead1 = 0;
    uint8_t notRead2 = 0;
    uint8_t notRead3[3] = {};
    int32_t variant = 0;
    int32_t price = 0;
    uint8_t notRead4[2] = {};
    uint16_t id = 0;
};

// Item kinds: a single item, or a set of three items.
enum ItemKind : int32_t {
    ITEM_KIND_SINGLE = 0,
    ITEM_KIND_SET_6_3_4 = 1,
    ITEM_KIND_SET_6_5_4 = 2,
};

struct ItemRecord {
    int32_t notRead1 = 0;
    int32_t slot = 0;    // outfit slot 0..6
    int32_t colour = 0;  // default colour (colour palette)
    int32_t kind = 0;
    int32_t part1 = 0;
    int32_t part2 = 0;
    int32_t part3 = 0;
    uint8_t shown = 0;
    uint8_t notRead2[3] = {};
    int32_t price = 0;
    uint8_t notRead3[2] = {};
    uint16_t id = 0;
};

// Sizes of the records on file.
constexpr uint32_t BACKDROP_RECORD_SIZE = 16;
constexpr uint32_t ACTION_HEADER_SIZE = 17;
constexpr uint32_t FRAME_FIXED_SIZE = 216;
constexpr uint32_t FRAME_LAYER_SIZE = 20;
constexpr uint32_t BODY_PART_SIZE = 20;
constexpr uint32_t ACCESSORY_RECORD_SIZE = 24;
constexpr uint32_t ITEM_RECORD_SIZE = 40;
constexpr uint32_t INDEX_ENTRY_SIZE = 16;

// One entry of the picture index: where a picture lies in the archive.
struct ItemIndexEntry {
    uint32_t offset = 0;
    uint32_t size = 0;  // header included
};
