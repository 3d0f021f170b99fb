// The hand-over's two files.
#include "editor/profile/HandOverFiles.h"

#include "avatar/outfit/OutfitStore.h"
#include "editor/publish/ProfileTexts.h"
#include "framework/io/FileAccess.h"
#include "framework/strings/Utf8Conversion.h"

namespace {
// The player's folder of outfits in the program folder.
constexpr char16_t HAND_OVER_FOLDER[] = u"\\Pimlo";
}  // namespace

std::optional<HandOverFiles> PlanHandOver(const std::string& skypeHandle, const std::u16string& programFolder,
                                          const ActorOutfit& outfit, const std::u16string& accountName,
                                          int32_t timeStamp) {
    if (skypeHandle.empty()) return std::nullopt;
    HandOverFiles files;
    try {
        files.accountName = CutUtf8(WideToUtf8(accountName), ACCOUNT_NAME_MAX_BYTES);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    OutfitStore store;  // only names the files: the folder is made when they are written
    store.folder = programFolder + HAND_OVER_FOLDER;
    files.folder = store.folder;
    if (!store.FilePathFor(skypeHandle, u".cfg", files.outfitPath) ||
        !store.FilePathFor(skypeHandle, u".dat", files.accountPath))
        return std::nullopt;
    files.record = OutfitRecordOf(outfit, timeStamp);
    return files;
}

bool WriteHandOverFiles(const HandOverFiles& files) {
    CreateFolderW(files.folder);
    const bool outfitWritten = WriteOutfitRecord(files.outfitPath, files.record);
    return WriteAckFile(files.accountPath, files.accountName, AckMap()) && outfitWritten;
}
