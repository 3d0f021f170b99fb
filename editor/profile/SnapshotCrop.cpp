// The snapshot's part of the canvas.
#include "editor/profile/SnapshotCrop.h"

#include <cstring>

#include "avatar/actor/G_Actor.h"

// Cuts the snapshot out of the bottom-up canvas and names its file; row must lie from 0 to 95.
void CopySnapshotRow(const uint8_t* canvas, int32_t row, uint8_t* out) {
    // Row 0 is stored row 255 - 129 = 126 and row 95 is stored row 31.
    const int32_t storageRow = ACTOR_CANVAS_SIDE - 1 - (SNAPSHOT_TOP + row);
    const uint8_t* from = canvas + (static_cast<size_t>(storageRow) * ACTOR_CANVAS_SIDE + SNAPSHOT_LEFT) * 4;
    std::memcpy(out, from, SNAPSHOT_ROW_BYTES);
}

std::u16string SnapshotFileName(uint32_t tickCount) {
    // Ticks from 2^31 up become negative: 4294967295 gives tessu_-1.bmp.
    const std::string number = std::to_string(static_cast<int32_t>(tickCount));
    return u"tessu_" + std::u16string(number.begin(), number.end()) + u".bmp";
}
