// The hand-over's two files.
#include "editor/profile/HandOverFiles.h"

#include "avatar/outfit/OutfitStore.h"
#include "editor/publish/ProfileTexts.h"
#include "framework/strings/Utf8Conversion.h"

// Plans the hand-over apart from writing it: PlanHandOver settles the name, both paths and the
// record, so a rejected handle or name stops everything before WriteHandOverFiles touches either
// file.
std::optional<HandOverFiles> PlanHandOver(const std::string& skypeHandle, const std::u16string& programFolder,
                                          const ActorOutfit& outfit, const std::u16string& accountName,
                                          int32_t timeStamp) {
    if (skypeHandle.empty()) return std::nullopt;
    HandOverFiles files;
    try {
        // Conversion comes first because the limit counts UTF-8 bytes, not UTF-16 units.
        files.accountName = CutUtf8(WideToUtf8(accountName), ACCOUNT_NAME_MAX_BYTES);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    OutfitStore store;
    store.Open(programFolder);
    if (!store.FilePathFor(skypeHandle, u".cfg", files.outfitPath) ||
        !store.FilePathFor(skypeHandle, u".dat", files.accountPath))
        return std::nullopt;
    files.record = OutfitRecordOf(outfit, timeStamp);
    return files;
}

bool WriteHandOverFiles(const HandOverFiles& files) {
    const bool outfitWritten = WriteOutfitRecord(files.outfitPath, files.record);
    // The account file is attempted even when the outfit failed; testing outfitWritten first would
    // skip it.
    return WriteAckFile(files.accountPath, files.accountName, AckMap()) && outfitWritten;
}
