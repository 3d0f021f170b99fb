// MainApp's window procedure: the version reply and the update hand-over, the edit request
// of a second start, the tray and its menu, and the answer to the exit question. Everything
// else goes on to the framework's routing.
#include "editor/app/MainApp.h"

#include "editor/app/UpdateHandover.h"
#include "editor/app/VersionHandover.h"
#include "editor/dialogs/MessageDialog.h"
#include "editor/net/ServiceClient.h"
#include "editor/net/VersionMessages.h"
#include "editor/options/Options.h"
#include "editor/shell/EditorGlobals.h"
#include "editor/shell/EditorTexts.h"
#include "framework/io/DiagnosticsLog.h"

namespace {
constexpr uint32_t TEXT_UP_TO_DATE = 450;
constexpr uint32_t TEXT_UP_TO_DATE_TITLE = 451;
}  // namespace

LRESULT MainApp::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_VERSION_REPLY:
            return OnVersionReply(wParam, lParam);
        case MSG_EDIT_AVATAR: {
            const uint64_t id = static_cast<uint64_t>(static_cast<uint32_t>(wParam)) << 32 |
                                static_cast<uint32_t>(lParam);
            RequestAvatarEdit(static_cast<int64_t>(id));
            return 1;
        }
        case MSG_TRAY_NOTIFY:
            OnTrayNotify(wParam, lParam);
            return 1;
        case WM_COMMAND:
            OnTrayCommand(LOWORD(wParam));
            return 1;
        case MSG_DIALOG_FIRST_BUTTON:
            if (IsExitAnswer(wParam, lParam)) {
                PostQuitMessage(0);
                return 1;
            }
            break;
        case MSG_DIALOG_SECOND_BUTTON:
            if (IsExitAnswer(wParam, lParam)) {
                quitPending = 0;
                return 1;  // the exit question is nobody else's
            }
            break;
        default:
            break;
    }
    return Application::WindowProc(hwnd, message, wParam, lParam);
}

bool MainApp::IsExitAnswer(WPARAM owner, LPARAM value) const {
    return quitPending && owner == reinterpret_cast<WPARAM>(frameWidget) && value == EXIT_QUESTION_VALUE;
}

// The reply (or, with no packet, the failed request) on the UI thread. The registry gets the
// versions and the news address; a newer version starts the updater and ends the editor.
LRESULT MainApp::OnVersionReply(WPARAM length, LPARAM bytes) {
    VersionReply reply;
    const bool parsed = bytes && reply.SetBytes(reinterpret_cast<const uint8_t*>(bytes), length) && reply.Parse();
    g_serviceClient.Shutdown();
    if (!parsed) {
        ShowMessageDialog(TEXT_NO_SERVICE, TEXT_TITLE, MESSAGE_OK, nullptr, 0);
        return 1;
    }
    const VersionHandover plan = PlanVersionHandover(static_cast<int32_t>(reply.newestVersion), reply.updaterArgument,
                                                     reply.newsAddress, g_options.language);
    WriteVersionValues(plan);
    if (plan.newer) {
        if (!plan.startUpdater) {
            DiagnosticsLog::Write("update", {{"started", 0}, {"reason", "argument"}});
            return 1;
        }
        if (!BroadcastVersionUpdate()) return 0;
        if (StartUpdater(programDir, plan.updaterParameters)) {
            handedOver = true;
            PostQuitMessage(0);
        }
        return 1;
    }
    if (versionCheckMode == VERSION_CHECK_BY_USER)
        ShowMessageDialog(TEXT_UP_TO_DATE, TEXT_UP_TO_DATE_TITLE, MESSAGE_OK, nullptr, 0);
    return 1;
}
