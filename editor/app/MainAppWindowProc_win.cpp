// MainApp's window procedure: the version reply and the update hand-over, the edit request
// of a second start, the tray and its menu, and the answer to the exit question. Everything
// else goes on to the framework's routing.
#include "editor/app/MainApp.h"

#include "editor/app/UpdateHandover.h"
#include "editor/app/VersionHandover.h"
#include "editor/dialogs/MessageDialog.h"
#include "editor/net/NetMessage.h"
#include "editor/net/ServiceClient.h"
#include "editor/net/VersionMessages.h"
#include "editor/options/Options.h"
#include "editor/shell/EditorGlobals.h"
#include "editor/shell/EditorTexts.h"
#include "framework/io/DiagnosticsLog.h"

namespace {
constexpr uint32_t TEXT_UP_TO_DATE = 450;
constexpr uint32_t TEXT_UPDATE_TITLE = 451;
constexpr uint32_t TEXT_UPDATE_NOT_STARTED = 456;
}  // namespace

LRESULT MainApp::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case MSG_VERSION_REPLY:
        case MSG_PUBLISH_REPLY:
        case MSG_LOAD_REPLY:
            return OnServiceReply(hwnd, message, wParam, lParam);
        case MSG_EDIT_AVATAR: {
            if (loopEnded) return 1;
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

LRESULT MainApp::OnServiceReply(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Closing the client at exit may still deliver a reply that was on its way: it would start
    // the updater or open a panel just before everything goes.
    if (loopEnded) {
        DiagnosticsLog::Write("reply", {{"message", message}, {"dropped", "exit"}});
        return 1;
    }
    const LRESULT result = message == MSG_VERSION_REPLY ? OnVersionReply(wParam, lParam)
                                                        : Application::WindowProc(hwnd, message, wParam, lParam);
    SendPendingRequest();
    return result;
}

bool MainApp::IsExitAnswer(WPARAM owner, LPARAM value) const {
    return quitPending && owner == reinterpret_cast<WPARAM>(frameWidget) && value == EXIT_QUESTION_VALUE;
}

// The reply (or, with no packet, the failed request) on the UI thread. The registry gets the
// versions and the news address; a newer version hands over to the updater. The line "reply"
// in the diagnostics log comes once everything the reply led to has been done.
LRESULT MainApp::OnVersionReply(WPARAM length, LPARAM bytes) {
    VersionReply reply;
    const bool parsed = bytes && reply.SetBytes(reinterpret_cast<const uint8_t*>(bytes), length) && reply.Parse();
    g_serviceClient.Shutdown();
    if (!parsed) {
        ShowMessageDialog(TEXT_NO_SERVICE, TEXT_TITLE, MESSAGE_OK, nullptr, 0);
        DiagnosticsLog::Write("reply", {{"type", NET_VERSION_REPLY}, {"parsed", 0}});
        return 1;
    }
    const VersionHandover plan = PlanVersionHandover(static_cast<int32_t>(reply.newestVersion), reply.updaterArgument,
                                                     reply.newsAddress, g_options.language);
    WriteVersionValues(plan);
    LRESULT result = 1;
    if (plan.newer) {
        result = HandOverToUpdater(plan);
    } else if (versionCheckMode == VERSION_CHECK_BY_USER) {
        ShowMessageDialog(TEXT_UP_TO_DATE, TEXT_UPDATE_TITLE, MESSAGE_OK, nullptr, 0);
    }
    DiagnosticsLog::Write("reply", {{"type", NET_VERSION_REPLY}, {"newest", plan.newestVersion}});
    return result;
}

// The updater is started first, and only once it runs are the players told to end
// ("PimloVersionUpdateMsg"): an updater that cannot start ends nothing. The editor then keeps
// running, and says so where the user asked for the check.
LRESULT MainApp::HandOverToUpdater(const VersionHandover& plan) {
    if (RegisterWindowMessageA(VERSION_UPDATE_MESSAGE) == 0) return 0;
    if (!plan.startUpdater) DiagnosticsLog::Write("update", {{"started", 0}, {"reason", "argument"}});
    if (!plan.startUpdater || !StartUpdater(programDir, plan.updaterParameters)) {
        if (versionCheckMode == VERSION_CHECK_BY_USER)
            ShowMessageDialog(TEXT_UPDATE_NOT_STARTED, TEXT_UPDATE_TITLE, MESSAGE_OK, nullptr, 0);
        return 1;
    }
    BroadcastVersionUpdate();
    handedOver = true;
    PostQuitMessage(0);
    return 1;
}
