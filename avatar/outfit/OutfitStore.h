// OutfitStore: the in-memory view of the Pimlo folder - every .cfg outfit by the handle that
// names its file, and the owner's account name and acknowledgements.
#pragma once

#include <map>
#include <string>

#include "avatar/outfit/OutfitFiles.h"

class OutfitStore {
public:
    OutfitStore() = default;

    // folder = programFolder + "\Pimlo", created when missing (a failure is not reported),
    // then scanned.
    void Open(const std::u16string& programFolder);
    // Reads every "*.cfg" file of the folder into records (see the .cpp for the rules).
    void Scan();
    // The path of a handle's file with the given extension (".cfg" or ".dat"); false when
    // the handle (UTF-8) is not a plain file name, which then names no file.
    bool FilePathFor(const std::string& handle, const std::u16string& extension, std::u16string& path) const;
    // The path of a contact's file, as FilePathFor gives it; false also when the handle
    // differs only by the case of its letters from the owner's or from a handle the store
    // holds a record of: on a file system that ignores case that file is the other's.
    bool ContactFilePathFor(const std::string& contact, const std::u16string& extension,
                            std::u16string& path) const;

    std::string owner;        // the signed-in user's Skype handle
    std::string accountName;  // from the owner's .dat file
    std::u16string folder;
    std::map<std::string, OutfitRecord> records;  // by handle (UTF-8)
    AckMap acks;
};
