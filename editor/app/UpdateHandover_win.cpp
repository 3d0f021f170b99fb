// Registry values, broadcast, updater start and clean-up.
#include "editor/app/UpdateHandover.h"

#include "editor/app/UpdateCleanup.h"
#include "editor/app/VersionHandover.h"
#include "editor/shell/ShellActions.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/io/RegistryKey.h"
#include "framework/platform/Win32.h"

#include <shellapi.h>
#include <tlhelp32.h>

namespace {

// The process that started this one, when it is an update.exe; 0 otherwise.
DWORD UpdaterThatStartedUs() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is filled in first.
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    // The first pass only learns the parent's id from this process's own entry. The parent may
    // stand before or after it in the snapshot, so its name needs a second pass.
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == GetCurrentProcessId()) parent = entry.th32ParentProcessID;
    }
    DWORD updater = 0;
    // With no parent found the loop body never runs and 0 is returned. The name comparison ignores
    // case, so Update.exe matches as well.
    for (BOOL more = Process32FirstW(snapshot, &entry); more && parent; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == parent && _wcsicmp(entry.szExeFile, L"update.exe") == 0) updater = parent;
    }
    CloseHandle(snapshot);
    return updater;
}

}  // namespace

void WriteVersionValues(const VersionHandover& plan) {
    RegistryKey key = RegistryKey::OpenOrCreate(HKEY_LOCAL_MACHINE, VERSION_KEY);
    key.SetDword("ver", static_cast<uint32_t>(EDITOR_VERSION_NUMBER));
    key.SetDword("newver", static_cast<uint32_t>(plan.newestVersion));
    // Without a news value to write, a `news` value already under the key is left as it is.
    if (plan.writeNews) key.SetString("news", plan.news);
}

bool BroadcastVersionUpdate() { return BroadcastRegisteredMessage(VERSION_UPDATE_MESSAGE); }

bool StartUpdater(const std::string& folder, const std::string& parameters) {
    const std::string program = folder + "\\update.exe";
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", program.c_str(), parameters.c_str(), nullptr, SW_SHOWNORMAL));
    // ShellExecuteA returns no real handle: a value above 32 means success, and 32 or less is an
    // error code.
    const bool started = result > 32;
    DiagnosticsLog::Write("update", {{"started", started ? 1 : 0}});
    return started;
}

void WaitForUpdaterToEnd() {
    const DWORD updater = UpdaterThatStartedUs();
    if (!updater) return;
    // SYNCHRONIZE is the one right that waiting needs. A null handle, for instance when the
    // updater has already ended, means no wait.
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, updater);
    if (!process) return;
    DiagnosticsLog::Write("cleanup", {{"waiting", "updater"}});
    // The result is not looked at: when the time runs out, start-up goes on even though the
    // updater still runs.
    WaitForSingleObject(process, UPDATER_END_WAIT_MS);
    CloseHandle(process);
}

void CleanUpAfterUpdate(const std::string& folder) {
    for (const std::string& file : LeftOverInstallers(folder)) DeleteFileA(file.c_str());
    for (const PendingReplacement& replacement : PendingReplacements(folder)) {
        // Having no .up file is the ordinary case, not a failure.
        if (GetFileAttributesA(replacement.from.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        MoveFileExA(replacement.from.c_str(), replacement.to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    }
}
