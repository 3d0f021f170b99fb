// How an avatar loaded back from the service is taken: its direction, body colour and item
// colours kept to what the editor offers, and its chat entries matched to the catalogue's
// actions. Platform-free; the editor panel applies the results.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/CatalogueRecords.h"
#include "avatar/catalogue/Palettes.h"
#include "editor/net/LoadMessages.h"
#include "editor/net/ServiceRecords.h"

// Category 2's items are recoloured by the reply only when they can be recoloured.
constexpr int32_t CATEGORY_KEEPS_FIXED_COLOUR = 2;

// 0..7 as it is; anything else faces the front (0).
int32_t LoadedDirection(uint8_t direction);
// A colour of the body palette (skin.dat) as it is; anything else -1 (the new avatar's
// colour stays).
int32_t LoadedBodyColour(uint8_t colour, const PaletteMap& bodyPalette);
// The colour a chosen item entry of `category` gets from the reply's colour byte: 255 is
// -1 (none); a colour outside the item palette (color.dat) keeps the entry's own; category 2
// keeps an entry that cannot be recoloured (-1) as it is.
int32_t LoadedItemColour(int32_t category, uint8_t replyColour, int32_t entryColour,
                         const PaletteMap& itemPalette);

// The reply's chat entries as the chat sequence holds them: {index + 1 of the first action
// with the entry's key, the text}, in order; entries whose key names no action are dropped.
ChatEntryList LoadedChatEntries(const std::vector<ServiceChatEntry>& entries,
                                const std::vector<ActionRecord>& actions);
