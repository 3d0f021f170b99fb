// One download attempt of an installer: fetched with progress into the program folder, then
// verified (signature, publisher, version) and held open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "update/install/VerifiedFile.h"

struct DownloadRequest {
    std::string downloadBase;
    std::wstring programFolder;
    ExpectedPublisher publisher;
    uint32_t version = 0;  // the data version the installer must bring (ExpectedInstallerVersion)
};

// Reports the download's progress in percent; called on the downloading thread.
using ProgressSink = void (*)(void* context, int percent);

// Downloads the installer of step to its local file and verifies it: signed by the expected
// publisher, and bringing the requested data version in its version resource. A file that fails
// either check is deleted. Null (with a reason) for a failed attempt.
std::unique_ptr<VerifiedFile> DownloadFile(uint32_t step, const DownloadRequest& request,
                                           ProgressSink progress, void* context, std::string* reason);

// The local file of the installer of step.
std::wstring InstallerPath(const std::wstring& programFolder, uint32_t step);
