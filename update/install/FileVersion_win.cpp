// The version resource read from the file itself, loaded as resources only (nothing of it
// runs), so the bytes are exactly those of the signed file's own resource. The file may be held
// open for reading, as a verified download is.
#include "update/install/FileVersion.h"

#include "framework/platform/ScopedHandle.h"
#include "framework/platform/Win32.h"

#include <winver.h>

namespace {

const LPCWSTR VERSION_TYPE = MAKEINTRESOURCEW(16);  // RT_VERSION, in its wide form

// The file mapped as resources, freed again whatever happens.
using ResourceFile = ScopedHandle<HMODULE, &FreeLibrary>;

HMODULE LoadAsResources(const std::wstring& path) {
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

}  // namespace

bool ReadVersionResource(const std::wstring& path, std::vector<uint8_t>* bytes) {
    const ResourceFile file(LoadAsResources(path));
    if (!file.Get()) return false;
    HRSRC found = FindResourceW(file.Get(), MAKEINTRESOURCEW(VS_VERSION_INFO), VERSION_TYPE);
    if (!found) return false;
    const DWORD size = SizeofResource(file.Get(), found);
    HGLOBAL loaded = LoadResource(file.Get(), found);
    const auto* data = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
    if (!data || size == 0) return false;
    bytes->assign(data, data + size);
    return true;
}
