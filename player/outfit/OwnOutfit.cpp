// The user's own outfit: replacing it.
#include "player/outfit/OwnOutfit.h"

// Replaces the user's outfit on disk with a given record or with one looked up on the web site.
// FetchOutfit sends the request, parses the reply, builds a record and passes it to
// ReplaceOwnOutfit; a failed lookup or parse ends the chain before a file is touched. The store is
// taken as const, so its cached record, which FindOwnOutfit returns, is not updated by a
// replacement.
void ResetOutfitSlots(OutfitRecord& record) {
    record.item0 = record.item1 = record.item2 = record.item3 = record.item4 = 0;
    record.colour0 = record.colour1 = record.colour2 = record.colour3 = record.colour4 = 255;
}

const OutfitRecord* FindOwnOutfit(const OutfitStore& store) {
    const auto found = store.records.find(store.owner);
    return found == store.records.end() ? nullptr : &found->second;
}

bool ReplaceOwnOutfit(const OutfitStore& store, const std::string& userHandle, const OutfitRecord& record) {
    std::u16string cfg;
    std::u16string dat;
    // Both paths are settled before the first write, so a handle that names no file changes
    // nothing.
    if (!store.FilePathFor(userHandle, u".cfg", cfg) || !store.FilePathFor(userHandle, u".dat", dat))
        return false;
    if (!WriteOutfitRecord(cfg, record)) return false;
    // Reached only once the outfit is written, so a failed write keeps the old acknowledgements.
    WriteAckFile(dat, std::string(), AckMap());
    return true;
}
