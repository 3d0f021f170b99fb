// What the editor tidies at start-up after an update: the installers the updater left, and
// the new updater and news library waiting under their .up names. Platform-free.
#pragma once

#include <string>
#include <vector>

struct PendingReplacement {
    std::string from;  // "<folder>\Update.up"
    std::string to;    // "<folder>\Update.exe"
};

// "<folder>\1.exe" to "<folder>\9.exe", then "<folder>\Brimset.exe".
std::vector<std::string> LeftOverInstallers(const std::string& folder);
// Update.up over Update.exe, News.up over News.dll.
std::vector<PendingReplacement> PendingReplacements(const std::string& folder);
