// A downloaded installer whose signature has been verified, held open so that nobody can change,
// rename or delete it until the process made from it has started.
#pragma once

#include <memory>
#include <string>

#include "update/plan/PublisherPin.h"

class VerifiedFile {
public:
    // Opens path for reading, sharing only reading, and verifies through that handle that the
    // file carries a valid Authenticode signature of the expected publisher. Null with a
    // reason when it cannot be opened or the check fails.
    static std::unique_ptr<VerifiedFile> Open(const std::wstring& path, const ExpectedPublisher& expected,
                                              std::string* reason);
    ~VerifiedFile();
    VerifiedFile(const VerifiedFile&) = delete;
    VerifiedFile& operator=(const VerifiedFile&) = delete;

    const std::wstring& Path() const { return path_; }

private:
    VerifiedFile(void* handle, std::wstring path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::wstring path_;
};
