// File operations of the avatar engine for the host build (POSIX): the program's backslash
// separators become slashes, wide paths are converted to UTF-8.
#include "framework/io/FileAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "framework/strings/Utf8Conversion.h"

namespace {

// Turns the program's paths into host paths, then reads, replaces, lists, deletes and maps files
// with plain POSIX calls. Wide paths go through NativeW, which reports a failed conversion as
// false instead of letting the exception out; 8-bit paths need Native alone. Both whole-file
// readers share ReadAll. ReplaceFileContents fills a temporary through WriteAllTo and renames it
// over the target, and turns to OverwriteInPlace only when that rename fails. MappedFile keeps the
// view and its length, because Close needs both to unmap.
std::string Native(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool NativeW(const std::u16string& path, std::string& out) {
    try {
        out = Native(WideToUtf8(path));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Reads to the end of the file or until maxBytes are held, and empties bytes on failure so that no
// partial content gets out. With maxBytes 100000 and a longer file, filled reads ask for 65536 and
// then 34464 bytes.
bool ReadAll(const std::string& native, std::vector<uint8_t>& bytes, size_t maxBytes) {
    bytes.clear();
    const int fd = open(native.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat info {};
    // A read-only open also succeeds on a folder, so anything but a regular file is turned away
    // here.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    uint8_t buffer[65536];
    while (ok && bytes.size() < maxBytes) {
        const size_t ask = std::min(sizeof buffer, maxBytes - bytes.size());
        const ssize_t got = read(fd, buffer, ask);
        if (got < 0) ok = false;
        if (got <= 0) break;
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    close(fd);
    if (!ok) bytes.clear();
    return ok;
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& bytes) {
    return ReadAll(Native(path), bytes, SIZE_MAX);
}

bool ReadFileBytesW(const std::u16string& path, std::vector<uint8_t>& bytes, size_t maxBytes) {
    std::string native;
    bytes.clear();
    return NativeW(path, native) && ReadAll(native, bytes, maxBytes);
}

namespace {

bool WriteAllTo(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the next one goes on from done.
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return fsync(fd) == 0;
}

// The fallback when the file cannot be replaced: the plain truncating write.
bool OverwriteInPlace(const std::string& target, const std::vector<uint8_t>& bytes) {
    // Without O_TRUNC the old length stays until the new bytes are written. Putting 60 bytes over
    // 100 leaves the last 40 old ones until ftruncate cuts them off, and the second fsync covers
    // that cut.
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return false;
    bool ok = WriteAllTo(fd, bytes) && ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    return ok;
}

}  // namespace

bool ReplaceFileContents(const std::u16string& path, const std::vector<uint8_t>& bytes) {
    // Together with the process id, the counter gives concurrent replaces different temporary
    // names.
    static std::atomic<unsigned> counter{0};
    std::string target, temp;
    if (!NativeW(path, target) ||
        !NativeW(ReplaceTemporaryPath(path, static_cast<uint32_t>(getpid()), counter.fetch_add(1)), temp))
        return false;
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    bool written = WriteAllTo(fd, bytes);
    written = (close(fd) == 0) && written;
    // Only a temporary that was written, flushed and closed without error may take the target's
    // place. The rename is a single step, so whoever opens the path gets the whole old file or the
    // whole new one.
    if (written && rename(temp.c_str(), target.c_str()) == 0) return true;
    unlink(temp.c_str());
    return written && OverwriteInPlace(target, bytes);
}

bool CreateFolderW(const std::u16string& path) {
    std::string native;
    if (!NativeW(path, native)) return false;
    if (mkdir(native.c_str(), 0755) == 0) return true;
    struct stat info {};
    // mkdir also fails when the name is taken, which is a success only if a folder has it.
    return stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DeleteFileAtW(const std::u16string& path) {
    std::string native;
    if (!NativeW(path, native)) return false;
    struct stat info {};
    return unlink(native.c_str()) == 0 || stat(native.c_str(), &info) != 0;
}

bool ListFolderW(const std::u16string& folder, std::vector<std::u16string>& names) {
    names.clear();
    std::string native;
    if (!NativeW(folder, native)) return false;
    DIR* dir = opendir(native.c_str());
    if (!dir) return false;
    while (const dirent* entry = readdir(dir)) {
        try {
            names.push_back(Utf8ToWide(entry->d_name));
        } catch (const std::exception&) {
            // A name that is not UTF-8 cannot be a handle; it is left out.
        }
    }
    closedir(dir);
    return true;
}

bool MappedFile::Open(const std::string& path) {
    Close();
    const int fd = open(Native(path).c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat info {};
    // mmap refuses a length of zero, so an empty file has to fail before it.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        close(fd);
        return false;
    }
    void* view = mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_SHARED, fd, 0);
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    if (view == MAP_FAILED) return false;
    data_ = static_cast<const uint8_t*>(view);
    size_ = static_cast<size_t>(info.st_size);
    return true;
}

void MappedFile::Close() {
    if (data_) munmap(const_cast<uint8_t*>(data_), size_);
    data_ = nullptr;
    size_ = 0;
    handle_ = nullptr;
}
