// Picture preparation and compositing. A picture is prepared only when its index entry lies
// inside the archive, its header agrees with its size (width x height x 4 + 24 bytes) and
// its pixels fit the shared buffer; anything else is "nothing to do".
#include "avatar/catalogue/ItemImage.h"

#include <cstring>

#include "framework/io/ByteReader.h"
#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ImageKey.h"
#include "avatar/catalogue/Palettes.h"

ImageRecord BadgeImageB;

namespace {

uint8_t g_sharedPixels[SHARED_PIXELS_BYTES];

struct Picture {
    int32_t width = 0, height = 0, offsetX = 0, offsetY = 0, anchorX = 0, anchorY = 0;
    uint32_t byteCount = 0;  // pixel bytes now in the shared buffer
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

// With the image lock held: reads the header and copies the pixels into the shared buffer.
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
    std::memcpy(g_sharedPixels, archive + entry.offset + PICTURE_HEADER_SIZE, picture.byteCount);
    return true;
}

// The key grey a pixel's red, green and blue equal, or -1.
int KeyGreyOf(const uint8_t* bgra) {
    if (bgra[0] != bgra[1] || bgra[1] != bgra[2]) return -1;
    const uint8_t* greys = KeyGreys();
    for (int g = 0; g < KEY_GREY_COUNT; ++g)
        if (bgra[2] == greys[g]) return g;
    return -1;
}

void PutColour(uint8_t* bgra, const PaletteColour& c) {
    bgra[0] = c.blue;
    bgra[1] = c.green;
    bgra[2] = c.red;
}

void Recolour(const Picture& picture) {
    if (!picture.palette) return;
    for (uint32_t i = 0; i < picture.byteCount; i += 4) {
        const int g = KeyGreyOf(g_sharedPixels + i);
        if (g >= 0) PutColour(g_sharedPixels + i, picture.palette->colours[g]);
    }
}

void SetHeader(const Picture& picture, PixelImage& image) {
    image.anchorX = picture.anchorX;
    image.anchorY = picture.anchorY;
    image.width = picture.width;
    image.height = picture.height;
    image.offsetX = picture.offsetX;
    image.offsetY = picture.offsetY;
}

// Step 2 to 4 of the canvas drawing, with the picture in the shared buffer.
void Compose(uint8_t* canvas, const Picture& picture) {
    for (int32_t r = 0; r < picture.height; ++r) {
        const int64_t row = int64_t{CANVAS_SIDE} - picture.height - picture.offsetY + r;
        if (row < 0 || row >= CANVAS_SIDE) continue;
        for (int32_t c = 0; c < picture.width; ++c) {
            const uint8_t* p = g_sharedPixels + (static_cast<size_t>(r) * picture.width + c) * 4;
            const uint8_t alpha = p[3];
            if (alpha == 0) continue;
            const int64_t column = int64_t{picture.offsetX} + c;
            if (column < 0 || column >= CANVAS_SIDE) continue;
            uint8_t* q = canvas + (static_cast<size_t>(row) * CANVAS_SIDE + static_cast<size_t>(column)) * 4;
            if (picture.palette) {
                std::memcpy(q, p, 4);
                const int g = KeyGreyOf(p);
                if (g >= 0) PutColour(q, picture.palette->colours[g]);
            } else if (q[3] == 0) {
                std::memcpy(q, p, 4);
            } else {
                for (int k = 0; k < 4; ++k) q[k] = static_cast<uint8_t>((p[k] * alpha + q[k] * (255 - alpha)) / 255);
            }
        }
    }
}

// Prepares the picture (palette record, index entry, then under the image lock its header
// and pixels in the shared buffer) and hands it to `use` while the lock is held. False when
// there is nothing to do.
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
        record.anchorX = picture.anchorX;
        record.anchorY = picture.anchorY;
        record.width = picture.width;
        record.height = picture.height;
        record.offsetX = picture.offsetX;
        record.offsetY = picture.offsetY;
        Recolour(picture);
        record.texture = CreateImageTexture(picture.width, picture.height, g_sharedPixels);
    });
    return record;
}

bool CopyItemPixels(int64_t key, int32_t kind, int32_t colour, std::vector<uint8_t>& pixels) {
    return WithPicture(key, kind, colour, [&pixels](const Picture& picture) {
        Recolour(picture);
        pixels.assign(g_sharedPixels, g_sharedPixels + picture.byteCount);
    });
}

bool CopyItemPixels(int64_t key, int32_t kind, int32_t colour, PixelImage& image) {
    return WithPicture(key, kind, colour, [&image](const Picture& picture) {
        Recolour(picture);
        image.pixels.assign(g_sharedPixels, g_sharedPixels + picture.byteCount);
        SetHeader(picture, image);
    });
}

bool DrawItemToCanvas(uint8_t* canvas, int64_t key, int32_t kind, int32_t colour) {
    return canvas && WithPicture(key, kind, colour, [canvas](const Picture& picture) { Compose(canvas, picture); });
}

bool DrawItemToCanvas(PixelImage& canvas, int64_t key, int32_t kind, int32_t colour) {
    return canvas.pixels.size() >= CANVAS_BYTES && WithPicture(key, kind, colour, [&canvas](const Picture& picture) {
        Compose(canvas.pixels.data(), picture);
        SetHeader(picture, canvas);
    });
}

void LoadBadgeImages() { BadgeImageB = MakeItemImage(MakeImageKey(1, IMAGE_FIXED, 0, 0, 0, 0), PALETTE_ITEMS, -1); }
