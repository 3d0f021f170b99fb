// The hand-over's Win32 half: the player's start and the broadcast.
#include "editor/profile/HandOver.h"
#include "editor/profile/HandOverFiles.h"
#include "editor/shell/ShellActions.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"

#include <shellapi.h>

namespace {

// Writes the hand-over files, then starts the player and broadcasts the update message, logging a
// result for each outcome. The files come first so that a starting or reloading player finds the
// new outfit. Exceptions end as a logged false.
void StartPlayer(const std::u16string& programFolder) {
    const std::wstring program = ToWString(programFolder) + L"\\" + AnsiToWide(PLAYER_PROGRAM);
    // A missing player is no failure: a running one still hears the broadcast.
    ShellExecuteW(nullptr, L"open", program.c_str(), nullptr, nullptr, SW_SHOW);
}

}  // namespace

bool HandOverToPlayer(const HandOverRequest& request) {
    try {
        const auto files = PlanHandOver(request.skypeHandle, request.programFolder, request.outfit,
                                        request.accountName, static_cast<int32_t>(timeGetTime()));
        if (!files) {
            DiagnosticsLog::Write("handover", {{"result", "no-handle"}});
            return false;
        }
        if (!WriteHandOverFiles(*files)) {
            DiagnosticsLog::Write("handover", {{"result", "not-written"}});
            return false;
        }
        StartPlayer(request.programFolder);
        const bool told = BroadcastRegisteredMessage(PLAYER_UPDATE_MESSAGE, PLAYER_BROADCAST_TIMEOUT_MS);
        DiagnosticsLog::Write("handover", {{"result", told ? "done" : "no-message"}});
        return told;
    } catch (...) {
        DiagnosticsLog::Write("handover", {{"result", "failed"}});
        return false;
    }
}
