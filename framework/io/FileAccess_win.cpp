// Win32 file operations of the avatar engine: CreateFile, MoveFileExW and file mappings.
#include "framework/io/FileAccess.h"

#include <atomic>

#include "framework/platform/Win32.h"

namespace {

// Carries out the file operations with Win32 calls, passing UTF-16 paths through W, which works
// because wchar_t is also 16 bits wide here. Handle closes file handles on every return path,
// while ReadAll and WriteAllTo loop until a whole buffer is moved. ReplaceFileContents writes and
// closes a temporary, tries for a short while to move it over the target, and then falls back to
// OverwriteInPlace. A MappedFile holds both the view and the mapping object until Close releases
// them; the file handle itself is closed as soon as Open returns.
const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }

class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle() {
        if (Valid()) CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // CreateFile reports failure with INVALID_HANDLE_VALUE, while other Win32 calls return null,
    // so both count as no handle.
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE && h_ != nullptr; }
    HANDLE Get() const { return h_; }
    void Reset() {
        if (Valid()) CloseHandle(h_);
        // Marking the handle invalid keeps the destructor from closing it a second time.
        h_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE h_;
};

// Sizes the buffer from the file's length, cut to maxBytes, then fills it. The 2 GB limit applies
// after that cut, so a 3 GB file read with maxBytes 1000 still works, and it keeps each request
// within a DWORD. A failure can leave bytes partly filled; the callers clear it.
bool ReadAll(HANDLE file, std::vector<uint8_t>& bytes, size_t maxBytes) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart < 0) return false;
    uint64_t want = static_cast<uint64_t>(size.QuadPart);
    if (want > maxBytes) want = maxBytes;
    if (want > 0x7FFFFFFFu) return false;
    bytes.resize(static_cast<size_t>(want));
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const DWORD ask = static_cast<DWORD>(bytes.size() - done);
        if (!ReadFile(file, bytes.data() + done, ask, &got, nullptr)) return false;
        // The file became shorter after its size was taken; the resize below drops the unfilled
        // tail.
        if (got == 0) break;
        done += got;
    }
    bytes.resize(done);
    return true;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    if (!ReadAll(file.Get(), bytes, SIZE_MAX)) {
        bytes.clear();
        return false;
    }
    return true;
}

bool ReadFileBytesW(const std::u16string& path, std::vector<uint8_t>& bytes, size_t maxBytes) {
    bytes.clear();
    // Shared for deleting too, so reading never stops a replace of the file.
    Handle file(CreateFileW(W(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    if (!ReadAll(file.Get(), bytes, maxBytes)) {
        bytes.clear();
        return false;
    }
    return true;
}

namespace {

bool WriteAllTo(HANDLE file, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD wrote = 0;
        // A write that succeeds but takes no bytes counts as a failure, or the loop would never
        // end.
        if (!WriteFile(file, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote, nullptr) ||
            wrote == 0)
            return false;
        done += wrote;
    }
    return FlushFileBuffers(file) != FALSE;
}

// Tells errors that may pass once another program closes the file from those that waiting would
// not cure.
bool IsSharingError(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

// The fallback when the file cannot be replaced: the plain truncating write.
bool OverwriteInPlace(const std::u16string& path, const std::vector<uint8_t>& bytes) {
    // OPEN_ALWAYS keeps the old content, so the length is cut only after writing. With 60 new
    // bytes over 100 old ones, the file pointer stands at 60 and SetEndOfFile drops the last 40.
    Handle file(CreateFileW(W(path), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    if (SetFilePointer(file.Get(), 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
    if (!WriteAllTo(file.Get(), bytes)) return false;
    return SetEndOfFile(file.Get()) && FlushFileBuffers(file.Get());
}

// Five attempts with a 20 ms sleep after each sharing error add at most 100 ms of waiting before
// the fallback.
constexpr int REPLACE_ATTEMPTS = 5;
constexpr DWORD REPLACE_RETRY_MS = 20;

}  // namespace

bool ReplaceFileContents(const std::u16string& path, const std::vector<uint8_t>& bytes) {
    static std::atomic<unsigned> counter{0};
    const std::u16string temp = ReplaceTemporaryPath(path, GetCurrentProcessId(), counter.fetch_add(1));
    // Share mode 0 keeps others from opening or deleting the temporary while it is being written.
    Handle file(CreateFileW(W(temp), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    const bool written = WriteAllTo(file.Get(), bytes);
    // The move needs the temporary closed, because this handle shares it with nobody.
    file.Reset();
    if (!written) {
        DeleteFileW(W(temp));
        return false;
    }
    for (int attempt = 0; attempt < REPLACE_ATTEMPTS; ++attempt) {
        if (MoveFileExW(W(temp), W(path), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        // The error has to be read before another call can change it. Any other error skips the
        // remaining attempts but still reaches the overwrite below.
        if (!IsSharingError(GetLastError())) break;
        Sleep(REPLACE_RETRY_MS);
    }
    DeleteFileW(W(temp));
    // The temporary is already gone, so the fallback writes from the bytes in memory.
    return OverwriteInPlace(path, bytes);
}

bool CreateFolderW(const std::u16string& path) {
    if (CreateDirectoryW(W(path), nullptr)) return true;
    const DWORD attributes = GetFileAttributesW(W(path));
    // An existing folder counts as success, a file of the same name does not.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DeleteFileAtW(const std::u16string& path) {
    return DeleteFileW(W(path)) || GetFileAttributesW(W(path)) == INVALID_FILE_ATTRIBUTES;
}

bool ListFolderW(const std::u16string& folder, std::vector<std::u16string>& names) {
    names.clear();
    const std::u16string pattern = folder + u"\\*";
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW(W(pattern), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    // FindFirstFileW has already delivered the first entry, so it is stored before the next one is
    // asked for.
    do {
        names.emplace_back(reinterpret_cast<const char16_t*>(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

bool MappedFile::Open(const std::string& path) {
    Close();
    Handle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.Valid()) return false;
    LARGE_INTEGER size{};
    // Rejects an empty file, which cannot be mapped, and anything above 2 GB - 1.
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 || size.QuadPart > 0x7FFFFFFF) return false;
    HANDLE mapping = CreateFileMappingA(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (!mapping) return false;
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    if (!view) {
        CloseHandle(mapping);
        return false;
    }
    data_ = static_cast<const uint8_t*>(view);
    size_ = static_cast<size_t>(size.QuadPart);
    // Kept for Close; the mapping object and view outlive the file handle, which closes on return.
    handle_ = mapping;
    return true;
}

void MappedFile::Close() {
    if (data_) UnmapViewOfFile(data_);
    if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
    data_ = nullptr;
    size_ = 0;
    handle_ = nullptr;
}
