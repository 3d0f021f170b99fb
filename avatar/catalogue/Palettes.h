// The two palettes (colour.dat for worn items, skin.dat for the body) and the six key greys
// that a palette record's colours replace.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

struct PaletteColour {
    uint8_t red = 0, green = 0, blue = 0;
};

// Six colours; colour g replaces key grey g.
struct PaletteRecord {
    PaletteColour colours[6];
};

constexpr uint32_t PALETTE_RECORD_SIZE = 72;
constexpr int KEY_GREY_COUNT = 6;

enum PaletteKind : int32_t {
    PALETTE_ITEMS = 0,  // color.dat
    PALETTE_BODY = 1,   // skin.dat
};

using PaletteMap = std::map<int32_t, PaletteRecord>;

// Reads both palette files from the program folder and sets the key greys. A file that is
// missing, or damaged (its count needs more records than it holds), leaves its palette as
// it was; LastPaletteError names it.
void LoadPaletteFiles(const std::string& folder);
// Parses one palette file; false (palette untouched) when it is damaged.
bool ParsePaletteFile(const uint8_t* data, size_t size, PaletteMap& palette, std::string& error);

// The record of colour number `colour` in palette `kind`; null when there is none.
const PaletteRecord* FindPaletteRecord(int32_t kind, int32_t colour);
const PaletteMap& Palette(int32_t kind);  // kind 0 or 1
// The key greys, set by LoadPaletteFiles (all 0 before).
const uint8_t* KeyGreys();
const std::string& LastPaletteError();
