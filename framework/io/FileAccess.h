// The few file operations the avatar engine needs, with one implementation per platform:
// whole-file reads, replacing a file safely, listing and creating folders, and mapping a
// file read-only. Paths use the program's backslash separator on every platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads a whole file named by an 8-bit path in the system code page. False when it cannot
// be opened or read; `bytes` is then empty.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes);
// The same for a wide path; reads at most maxBytes bytes (the rest of the file is ignored).
bool ReadFileBytesW(const std::u16string& path, std::vector<uint8_t>& bytes,
                    size_t maxBytes = SIZE_MAX);
// Writes bytes to a temporary file beside `path`, flushes it to disk and then replaces
// `path` with it, so a crash mid-write never leaves a damaged file in place of a good one.
// When the replace cannot be made (another program holds `path` open without letting it be
// deleted: a scanner, a reader), it is retried briefly and then `path` is overwritten in
// place (opened shared, written, cut to length, flushed). False when neither works; the old
// file is then untouched. The temporary is removed in every case.
bool ReplaceFileContents(const std::u16string& path, const std::vector<uint8_t>& bytes);
// The temporary beside `path`: path + "." + processId + "." + serial + ".tmp".
std::u16string ReplaceTemporaryPath(const std::u16string& path, uint32_t processId, uint32_t serial);
// Whether a folder entry's name has that form (a temporary a crash left behind).
bool IsReplaceTemporaryName(std::u16string_view name);
// Deletes every entry of `names` in `folder` that is such a temporary. One that is still
// being written is open without sharing and stays; a writer whose temporary vanished
// overwrites its target in place.
void RemoveLeftOverTemporaries(const std::u16string& folder, const std::vector<std::u16string>& names);
// Creates a folder; true when it exists afterwards.
bool CreateFolderW(const std::u16string& path);
// Deletes a file; true when it is gone afterwards.
bool DeleteFileAtW(const std::u16string& path);
// The names of every entry of a folder (files and folders, "." and ".." included where the
// system lists them). False when the folder cannot be listed.
bool ListFolderW(const std::u16string& folder, std::vector<std::u16string>& names);

// A whole file mapped into memory for reading, shared for reading and writing with other
// processes. Moving transfers the mapping; the destructor unmaps it.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;

    // False when the file cannot be opened, is empty, or cannot be mapped.
    bool Open(const std::string& path);
    void Close();
    const uint8_t* Data() const { return data_; }
    size_t Size() const { return size_; }

private:
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    void* handle_ = nullptr;  // the platform's mapping object, where it has one
};
