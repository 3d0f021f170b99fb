// Fuzzes avatar.inx with avatar.iso. The input is parsed as an index by itself, and is also
// written as the archive, with an index whose first entry spans the whole input and whose
// further entries take their offsets and sizes from the input's own bytes. Every picture of
// the index is then prepared through all three forms, so damaged picture headers and index
// entries are exercised against the mapped archive. The files live in a private temporary
// folder; the tables and palettes are loaded once, and each input reloads only the index.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "framework/io/ByteReader.h"
#include "framework/io/ByteWriter.h"

namespace {

void Write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    Write(path, bytes.data(), bytes.size());
}

// A program folder of its own under the temporary folder, with empty tables and two records
// in each palette, loaded once; removed when the fuzzer ends.
const std::string& FuzzFolder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz_item_index.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        std::filesystem::create_directory(pattern + "/data");
        std::vector<uint8_t> table;  // empty tables
        for (uint32_t v : {12u, 20u, 24u, 0u, 0u, 0u, 0u}) PutU32(table, v);
        Write(pattern + "/data/avatar.dat", table);
        std::vector<uint8_t> palette;  // two records in each palette
        PutU32(palette, 2);
        for (uint32_t i = 0; i < 2 * 18; ++i) PutU32(palette, 0x100u + i * 37);
        Write(pattern + "/color.dat", palette);
        Write(pattern + "/skin.dat", palette);
        const std::vector<uint8_t> noPictures(4, 0);
        Write(pattern + "/data/avatar.inx", noPictures);
        Write(pattern + "/data/avatar.iso", noPictures);
        if (!LoadAvatarData(pattern, "avatar.dat", true)) abort();
        static const std::string removed = pattern;
        std::atexit([] { std::filesystem::remove_all(removed); });
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = FuzzFolder();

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
    Write(folder + "/data/avatar.inx", index);
    Write(folder + "/data/avatar.iso", data, size);
    if (!LoadItemIndex(folder)) return 0;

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
