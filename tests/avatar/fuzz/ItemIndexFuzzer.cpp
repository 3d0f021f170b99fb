// Fuzzes avatar.inx with avatar.iso. The input is parsed as an index by itself, and is also
// written as the archive, with an index whose first entry spans the whole input and whose
// further entries take their offsets and sizes from the input's own bytes. Every picture of
// the index is then prepared through all three forms, so damaged picture headers and index
// entries are exercised against the mapped archive.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "framework/io/ByteReader.h"
#include "framework/io/ByteWriter.h"
#include "avatar/catalogue/Catalogue.h"
#include "framework/io/FileAccess.h"
#include "avatar/catalogue/ItemImage.h"

namespace {

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) { Write(path, bytes.data(), bytes.size()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        CreateFolderW(u"fuzz_index");
        CreateFolderW(u"fuzz_index/data");
        std::vector<uint8_t> table;  // empty tables
        for (uint32_t v : {12u, 20u, 24u, 0u, 0u, 0u, 0u}) PutU32(table, v);
        Write("fuzz_index/data/avatar.dat", table);
        std::vector<uint8_t> palette;  // two records in each palette
        PutU32(palette, 2);
        for (uint32_t i = 0; i < 2 * 18; ++i) PutU32(palette, 0x100u + i * 37);
        Write("fuzz_index/color.dat", palette);
        Write("fuzz_index/skin.dat", palette);
        return true;
    }();
    (void)ready;

    ItemIndexMap parsed;
    std::string error;
    ParseItemIndex(data, size, parsed, error);

    std::vector<uint8_t> index;
    const uint32_t extra = static_cast<uint32_t>(std::min<size_t>(8, size / 8));
    PutU32(index, 1 + extra);
    PutI64(index, 0);
    PutU32(index, 0);
    PutU32(index, static_cast<uint32_t>(size));
    ByteReader in(data, size);
    for (uint32_t i = 0; i < extra; ++i) {
        uint32_t offset = 0, length = 0;
        in.U32(offset);
        in.U32(length);
        PutI64(index, i + 1);
        PutU32(index, offset);
        PutU32(index, length);
    }
    Write("fuzz_index/data/avatar.inx", index);
    Write("fuzz_index/data/avatar.iso", data, size);
    if (!LoadAvatarData("fuzz_index", "avatar.dat", true)) return 0;

    std::vector<uint8_t> canvas(CANVAS_BYTES);
    std::vector<uint8_t> pixels;
    PixelImage image;
    for (const auto& [key, entry] : ItemIndex()) {
        const int32_t colour = static_cast<int32_t>(key % 3) - 1;  // -1, 0 or 1
        const int32_t kind = static_cast<int32_t>(key & 1);
        CopyItemPixels(key, kind, colour, pixels);
        CopyItemPixels(key, kind, colour, image);
        DrawItemToCanvas(canvas.data(), key, kind, colour);
        MakeItemImage(key, kind, colour);  // no renderer: no texture is made
    }
    return 0;
}
