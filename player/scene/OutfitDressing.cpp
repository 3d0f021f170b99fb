// Dressing the player's avatar from its outfit record.
#include "player/scene/OutfitDressing.h"

#include <vector>

#include "avatar/actor/G_Actor.h"
#include "avatar/catalogue/Catalogue.h"
#include "framework/io/FileAccess.h"
#include "framework/io/SafeFileName.h"

namespace {

// Puts an outfit record on the avatar. LoadOutfitFile picks the file, decodes its bytes and passes
// the record to DressActor together with whether it was complete. DressActor strips the actor and
// then puts on what the catalogue recognises; an unknown id is skipped by itself, so the rest of
// the outfit is still worn.
constexpr int32_t BACKDROP_KIND_A = 1;
constexpr int32_t BACKDROP_KIND_B = 2;

// Wears one item pair; the worn item, or null when the catalogue has no such item.
const ItemRecord* WearPair(G_Actor& actor, int32_t itemId, uint8_t colour) {
    const ItemRecord* item = FindItem(itemId);
    // The slot comes from the catalogue's item, not from the pair's place in the record. Colour
    // 255 arrives at the actor as -1.
    if (item) actor.WearItem(static_cast<uint32_t>(item->slot), itemId, static_cast<int8_t>(colour));
    return item;
}

bool ReadOutfitBytes(const std::u16string& path, std::vector<uint8_t>& bytes) {
    return ReadFileBytesW(path, bytes, OUTFIT_RECORD_SIZE);
}

}  // namespace

void DressActor(G_Actor& actor, const OutfitRecord& record, bool complete, int32_t direction) {
    // Everything comes off first, so nothing of the previous outfit remains where the new record
    // is incomplete or has an unknown id.
    actor.ClearOutfit();
    actor.ClearAccessories();
    actor.SetBackdrop(BACKDROP_SLOT_A, 0);
    actor.SetBackdrop(BACKDROP_SLOT_B, 0);
    actor.SetColourIndex(0);
    if (complete) {
        if (FindBackdrop(record.backdropA, BACKDROP_KIND_A))
            actor.SetBackdrop(BACKDROP_SLOT_A, record.backdropA);
        if (FindBackdrop(record.backdropB, BACKDROP_KIND_B))
            actor.SetBackdrop(BACKDROP_SLOT_B, record.backdropB);
        if (record.colourIndex >= 0) actor.SetColourIndex(record.colourIndex);
        WearPair(actor, record.item0, record.colour0);
        // A bundle in the second pair is the whole outfit: the pairs after it are not worn.
        const ItemRecord* second = WearPair(actor, record.item1, record.colour1);
        // An unknown second item gives null and does not hold back the later pairs; only a known
        // one of a kind other than 0 does.
        if (!second || second->kind == 0) {
            WearPair(actor, record.item2, record.colour2);
            WearPair(actor, record.item3, record.colour3);
            WearPair(actor, record.item4, record.colour4);
        }
        if (FindAccessory(record.accessory)) actor.SetAccessory(record.accessory);
    }
    // Also runs for an incomplete record, so the undressed avatar still replays its base action.
    actor.ReplayBaseAction(direction);
}

bool LoadOutfitFile(G_Actor& actor, const std::u16string& programFolder, const std::u16string& name,
                    int32_t direction) {
    std::vector<uint8_t> bytes;
    const bool own =
        IsSafeFileName(name) && ReadOutfitBytes(programFolder + u"\\Pimlo\\" + name + u".cfg", bytes);
    // A named file that was read but is shorter than a record does not fall back to the default.
    if (!own && !ReadOutfitBytes(programFolder + u"\\pimlo.cfg", bytes)) return false;
    OutfitRecord record;
    const bool complete = DecodeOutfitRecord(bytes.data(), bytes.size(), record);
    DressActor(actor, record, complete, direction);
    return true;
}
