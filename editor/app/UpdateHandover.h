// The Win32 half of the update: the registry values for the updater, the broadcast that ends
// a running player, starting update.exe, and tidying after an update at the next start.
#pragma once

#include <string>

struct VersionHandover;

// `ver`, `newver` and (when the plan has one) `news` under the version key, created when
// missing; failures are silent.
void WriteVersionValues(const VersionHandover& plan);
// The message that ends every running player before an update.
constexpr const char* VERSION_UPDATE_MESSAGE = "PimloVersionUpdateMsg";
// VERSION_UPDATE_MESSAGE to every top-level window, hung ones skipped; false when the message
// cannot be registered.
bool BroadcastVersionUpdate();
// "<folder>\update.exe" with the parameters; true only when it really started.
bool StartUpdater(const std::string& folder, const std::string& parameters);
// When the updater started this editor ("goon"), waits (at most UPDATER_END_WAIT_MS) for it
// to end: until then its update.exe and News.dll are in use and cannot be replaced.
constexpr unsigned UPDATER_END_WAIT_MS = 5000;
void WaitForUpdaterToEnd();
// Deletes the installers left behind and moves Update.up and News.up over the files they
// replace. A move that fails keeps both the old file and the .up for the next start.
void CleanUpAfterUpdate(const std::string& folder);
