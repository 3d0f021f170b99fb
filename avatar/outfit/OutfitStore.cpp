// The outfit store's folder scan. Only names ending exactly in ".cfg" (from the last dot)
// are taken, names starting with "." are skipped; the key is the rest, in UTF-8.
#include "avatar/outfit/OutfitStore.h"

#include <vector>

#include "framework/io/FileAccess.h"
#include "framework/io/SafeFileName.h"
#include "framework/strings/AsciiCase.h"
#include "framework/strings/Utf8Conversion.h"

namespace {

// Whether two handles name one file where case does not count. Skype's handles are ASCII, so
// the ASCII letters are the ones compared in either case.
bool SameFileName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

void OutfitStore::Open(const std::u16string& programFolder) {
    folder = programFolder + u"\\Pimlo";
    CreateFolderW(folder);
    Scan();
}

void OutfitStore::Scan() {
    std::vector<std::u16string> names;
    if (!ListFolderW(folder, names)) return;
    RemoveLeftOverTemporaries(folder, names);
    for (const std::u16string& name : names) {
        if (name.empty() || name[0] == u'.') continue;
        const size_t dot = name.rfind(u'.');
        if (dot == std::u16string::npos || name.compare(dot, std::u16string::npos, u".cfg") != 0) continue;
        std::string key;
        try {
            key = WideToUtf8(std::u16string_view(name).substr(0, dot));
        } catch (const std::exception&) {
            continue;  // a name that is not valid UTF-16 cannot be a handle
        }
        const std::u16string path = folder + u"\\" + name;
        const auto found = records.find(key);
        if (found == records.end()) {
            OutfitRecord record;
            if (ReadOutfitRecord(path, record)) records.emplace(key, record);
        } else {
            ReadOutfitRecord(path, found->second);
        }
    }
}

bool OutfitStore::FilePathFor(const std::string& handle, const std::u16string& extension,
                              std::u16string& path) const {
    if (!IsSafeFileNameUtf8(handle)) return false;
    path = folder + u"\\" + Utf8ToWide(handle) + extension;
    return true;
}

bool OutfitStore::ContactFilePathFor(const std::string& contact, const std::u16string& extension,
                                     std::u16string& path) const {
    const auto takenBy = [&](const std::string& other) { return other != contact && SameFileName(other, contact); };
    if (takenBy(owner)) return false;
    for (const auto& [held, record] : records) {
        if (takenBy(held)) return false;
    }
    return FilePathFor(contact, extension, path);
}
