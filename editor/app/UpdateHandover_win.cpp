// Registry values, broadcast, updater start and clean-up.
#include "editor/app/UpdateHandover.h"

#include "editor/app/UpdateCleanup.h"
#include "editor/app/VersionHandover.h"
#include "editor/shell/ShellActions.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/io/RegistryKey.h"
#include "framework/platform/Win32.h"

#include <shellapi.h>

void WriteVersionValues(const VersionHandover& plan) {
    RegistryKey key = RegistryKey::OpenOrCreate(HKEY_LOCAL_MACHINE, VERSION_KEY);
    key.SetDword("ver", static_cast<uint32_t>(EDITOR_VERSION_NUMBER));
    key.SetDword("newver", static_cast<uint32_t>(plan.newestVersion));
    if (plan.writeNews) key.SetString("news", plan.news);
}

bool BroadcastVersionUpdate() { return BroadcastRegisteredMessage("PimloVersionUpdateMsg"); }

bool StartUpdater(const std::string& folder, const std::string& parameters) {
    const std::string program = folder + "\\update.exe";
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", program.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL));
    const bool started = result > 32;
    DiagnosticsLog::Write("update", {{"started", started ? 1 : 0}});
    return started;
}

void CleanUpAfterUpdate(const std::string& folder) {
    for (const std::string& file : LeftOverInstallers(folder)) DeleteFileA(file.c_str());
    for (const PendingReplacement& replacement : PendingReplacements(folder)) {
        if (GetFileAttributesA(replacement.from.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        MoveFileExA(replacement.from.c_str(), replacement.to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
}
