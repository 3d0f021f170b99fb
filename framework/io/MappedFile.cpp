// The platform-free half of MappedFile: ownership moves with the object; the platform's
// FileAccess file maps and unmaps.
#include "framework/io/FileAccess.h"

#include <utility>

MappedFile::~MappedFile() { Close(); }

MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        Close();
        data_ = other.data_;
        size_ = other.size_;
        handle_ = other.handle_;
        other.data_ = nullptr;
        other.size_ = 0;
        other.handle_ = nullptr;
    }
    return *this;
}
