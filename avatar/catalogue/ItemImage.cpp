// Picture preparation and compositing. A picture is prepared only when its index entry lies
// inside the archive, its header agrees with its size (width x height x 4 + 24 bytes) and
// its pixels fit the shared buffer; anything else is "nothing to do".
#include "avatar/catalogue/ItemImage.h"

#include <cstring>

#include "framework/io/ByteReader.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/Compositing.h"
#include "avatar/catalogue/ImageKey.h"
#include "avatar/catalogue/Palettes.h"

ImageRecord BadgeImageB;

namespace {

uint8_t g_sharedPixels[SHARED_PIXELS_BYTES];

struct Picture {
    int32_t width = 0, height = 0, offsetX = 0, offsetY = 0, anchorX = 0, anchorY = 0;
    uint32_t byteCount = 0;
    const uint8_t* archivePixels = nullptr;  // in the mapped archive
    const PaletteRecord* palette = nullptr;
};

// The palette record and the index entry, before the lock is taken.
bool Look(int64_t key, int32_t kind, int32_t colour, const PaletteRecord*& palette, ItemIndexEntry& entry) {
    if (kind != PALETTE_ITEMS && kind != PALETTE_BODY) return false;
    palette = nullptr;
    if (colour >= 0) {
        palette = FindPaletteRecord(kind, colour);
        if (!palette) return false;
    }
    return LookUpImage(key, entry);
}

// Reads the header and finds the pixels in the archive.
bool Load(const ItemIndexEntry& entry, Picture& picture) {
    const uint8_t* archive = ItemArchiveData();
    const uint64_t end = static_cast<uint64_t>(entry.offset) + entry.size;
    if (!archive || entry.size < PICTURE_HEADER_SIZE || end > ItemArchiveSize()) return false;
    ByteReader in(archive + entry.offset, entry.size);
    in.I32(picture.width) && in.I32(picture.height) && in.I32(picture.offsetX) && in.I32(picture.offsetY) &&
        in.I32(picture.anchorX) && in.I32(picture.anchorY);
    const uint64_t bytes = entry.size - PICTURE_HEADER_SIZE;
    if (picture.width <= 0 || picture.height <= 0 || bytes > SHARED_PIXELS_BYTES ||
        static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height) * 4 != bytes)
        return false;
    picture.byteCount = static_cast<uint32_t>(bytes);
    picture.archivePixels = archive + entry.offset + PICTURE_HEADER_SIZE;
    return true;
}

// Copies the picture's pixels to `out` (the shared buffer or a pixel copy), recoloured
// when it has a palette record.
void CopyOut(const Picture& picture, uint8_t* out) {
    std::memcpy(out, picture.archivePixels, picture.byteCount);
    if (!picture.palette) return;
    GreyMap map;
    BuildGreyMap(*picture.palette, KeyGreys(), map);
    RecolourPixels(out, picture.byteCount / 4, map);
}

// Step 2 to 4 of the canvas drawing, straight from the archive.
void Compose(uint8_t* canvas, const Picture& picture) {
    const PictureView view{picture.archivePixels, picture.width, picture.height, picture.offsetX, picture.offsetY};
    if (!picture.palette) {
        DrawBlended(canvas, view);
        return;
    }
    GreyMap map;
    BuildGreyMap(*picture.palette, KeyGreys(), map);
    DrawRecoloured(canvas, view, map);
}

// Prepares the picture (palette record, index entry, then under the image lock its header
// and where its pixels lie) and hands it to `use` while the lock is held. False when there
// is nothing to do.
template <typename Use>
bool WithPicture(int64_t key, int32_t kind, int32_t colour, Use use) {
    Picture picture;
    ItemIndexEntry entry;
    if (!Look(key, kind, colour, picture.palette, entry)) return false;
    std::lock_guard<std::mutex> hold(ImageLock());
    if (!Load(entry, picture)) return false;
    use(picture);
    return true;
}

}  // namespace

void InitImageLock() { ImageLock(); }

std::mutex& ImageLock() {
    static std::mutex lock;
    return lock;
}

ImageRecord MakeItemImage(int64_t key, int32_t kind, int32_t colour) {
    ImageRecord record;
    WithPicture(key, kind, colour, [&record](const Picture& picture) {
        CopyImagePlacement(picture, record);
        CopyOut(picture, g_sharedPixels);
        record.texture = CreateImageTexture(picture.width, picture.height, g_sharedPixels);
    });
    return record;
}

bool CopyItemPixels(int64_t key, int32_t kind, int32_t colour, std::vector<uint8_t>& pixels) {
    return WithPicture(key, kind, colour, [&pixels](const Picture& picture) {
        pixels.resize(picture.byteCount);
        CopyOut(picture, pixels.data());
    });
}

bool CopyItemPixels(int64_t key, int32_t kind, int32_t colour, PixelImage& image) {
    return WithPicture(key, kind, colour, [&image](const Picture& picture) {
        image.pixels.resize(picture.byteCount);
        CopyOut(picture, image.pixels.data());
        CopyImagePlacement(picture, image);
    });
}

bool DrawItemToCanvas(uint8_t* canvas, int64_t key, int32_t kind, int32_t colour) {
    return canvas && WithPicture(key, kind, colour, [canvas](const Picture& picture) { Compose(canvas, picture); });
}

bool DrawItemToCanvas(PixelImage& canvas, int64_t key, int32_t kind, int32_t colour) {
    return canvas.pixels.size() >= CANVAS_BYTES && WithPicture(key, kind, colour, [&canvas](const Picture& picture) {
        Compose(canvas.pixels.data(), picture);
        CopyImagePlacement(picture, canvas);
    });
}

void LoadBadgeImages() { BadgeImageB = MakeItemImage(MakeImageKey(1, IMAGE_FIXED, 0, 0, 0, 0), PALETTE_ITEMS, -1); }
