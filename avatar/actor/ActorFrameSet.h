// What an actor keeps of its current action: every frame composed once into a 128 x 128
// picture, and the frames' body-part pictures, so that drawing only places ready pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "avatar/catalogue/ItemImage.h"
#include "framework/render/ImageRecord.h"

// One entry of the actor's layer-key tables: a picture key and how it is recoloured.
struct LayerKey {
    uint64_t key = 0;
    int32_t kind = 0;     // palette kind: 0 item colours, 1 body colours
    int32_t colour = 0;   // colour record; -1 = no recolouring
};

struct ActorFrameSet {
    // One per action frame, in frame order: width and height 128, anchors and offsets 0,
    // with its own texture in the editor's build (0 in the player's).
    std::vector<ImageRecord> frames;
    // The composed pixels of each frame, CANVAS_BYTES each (blue, green, red, alpha, rows
    // bottom-up), parallel to frames.
    std::vector<std::vector<uint8_t>> framePixels;
    // The second composition of each frame (backdrops' part 1); the player's build only.
    std::vector<std::vector<uint8_t>> altFramePixels;
    // The body-part pictures of all frames, frame after frame and within a frame in record
    // order. The records' textures belong to the shared image cache (editor); the pixels
    // to the shared pixel cache (editor) or the actor's own cache (player), and are never
    // null (an empty picture when none could be made).
    std::vector<ImageRecord> bodyPartImages;
    std::vector<const PixelImage*> bodyPartPixels;
    // Per frame, the index in bodyPartImages of its first body part.
    std::vector<int32_t> firstBodyPart;
};
