// The palette files: a uint32 record count, then 72-byte records of six colours, each three
// 32-bit integers red, green, blue of which only the low byte is used.
#include "avatar/catalogue/Palettes.h"

#include "framework/io/ByteReader.h"
#include "framework/io/FileAccess.h"

namespace {

// Turns the palette files into records looked up by colour number. A load parses each file into a
// map, sets the key greys, then rebuilds the vectors of pointers into those maps, which lookups
// try first. A successful parse frees the old map nodes, so a record pointer from an earlier
// lookup must not be kept across a load.
PaletteMap g_palettes[2];
// The records of each palette by colour number, for the lookup of every picture drawn.
std::vector<const PaletteRecord*> g_byNumber[2];
uint8_t g_keyGreys[KEY_GREY_COUNT] = {};
std::string g_error;
constexpr uint8_t KEY_GREY_VALUES[KEY_GREY_COUNT] = {100, 180, 218, 238, 242, 255};

}  // namespace

bool ParsePaletteFile(const uint8_t* data, size_t size, PaletteMap& palette, std::string& error) {
    ByteReader in(data, size);
    uint32_t count = 0;
    if (!in.U32(count)) {
        error = "the record count is missing";
        return false;
    }
    // 72 is 6 colours x 3 integers x 4 bytes. The whole count is checked here, so the reads in the
    // loop cannot run short. A count of 0 passes and gives an empty palette.
    if (!in.Fits(count, PALETTE_RECORD_SIZE)) {
        error = "the record count " + std::to_string(count) + " needs more bytes than the file holds";
        return false;
    }
    PaletteMap records;
    for (uint32_t i = 0; i < count; ++i) {
        PaletteRecord& record = records[static_cast<int32_t>(i)];
        for (PaletteColour& c : record.colours) {
            uint32_t r = 0, g = 0, b = 0;
            in.U32(r) && in.U32(g) && in.U32(b);
            // The cast keeps the low byte, so a stored 0x1FF becomes 255.
            c = PaletteColour{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
        }
    }
    palette = std::move(records);
    return true;
}

void LoadPaletteFiles(const std::string& folder) {
    static const char* const FILES[2] = {"color.dat", "skin.dat"};
    g_error.clear();
    for (int kind = 0; kind < 2; ++kind) {
        const std::string path = folder + "\\" + FILES[kind];
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes(path, bytes)) continue;  // a missing palette is skipped silently
        std::string why;
        if (!ParsePaletteFile(bytes.data(), bytes.size(), g_palettes[kind], why)) g_error = path + ": " + why;
    }
    for (int g = 0; g < KEY_GREY_COUNT; ++g) g_keyGreys[g] = KEY_GREY_VALUES[g];
    // Must come after both parses, which may have replaced the map nodes the old pointers referred
    // to.
    for (int kind = 0; kind < 2; ++kind) {
        g_byNumber[kind].clear();
        for (const auto& [number, record] : g_palettes[kind]) {
            if (number != static_cast<int32_t>(g_byNumber[kind].size())) break;  // numbers run 0, 1, 2, ...
            g_byNumber[kind].push_back(&record);
        }
    }
}

const PaletteRecord* FindPaletteRecord(int32_t kind, int32_t colour) {
    if (kind != PALETTE_ITEMS && kind != PALETTE_BODY) return nullptr;
    // A negative number or one past the vector falls through to the map search; with 10 records,
    // colour 10 misses both and gives null.
    if (colour >= 0 && static_cast<size_t>(colour) < g_byNumber[kind].size()) return g_byNumber[kind][colour];
    const auto found = g_palettes[kind].find(colour);
    return found == g_palettes[kind].end() ? nullptr : &found->second;
}

const PaletteMap& Palette(int32_t kind) { return g_palettes[kind == PALETTE_BODY ? 1 : 0]; }
const uint8_t* KeyGreys() { return g_keyGreys; }
const std::string& LastPaletteError() { return g_error; }
