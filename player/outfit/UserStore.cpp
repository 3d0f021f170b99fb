// Reloading one user's files into the outfit store.
#include "player/outfit/UserStore.h"

#include "player/outfit/OwnOutfit.h"

// Refreshes one user's part of the store from disk, the account file first and then the outfit
// record.
bool LoadUserStore(OutfitStore& store, const std::string& handle) {
    std::u16string ackPath, cfgPath;
    if (!store.FilePathFor(handle, u".dat", ackPath) || !store.FilePathFor(handle, u".cfg", cfgPath))
        return true;
    ReadAckFile(ackPath, store.accountName, store.acks);
    auto entry = store.records.find(handle);
    if (entry == store.records.end()) {
        OutfitRecord record;
        // The read goes into a local record with empty slots, which joins the store only if it
        // succeeds.
        ResetOutfitSlots(record);
        if (ReadOutfitRecord(cfgPath, record)) store.records.emplace(handle, record);
    } else {
        ReadOutfitRecord(cfgPath, entry->second);
    }
    return true;
}
