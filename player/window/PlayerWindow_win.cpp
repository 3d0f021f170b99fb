// The player window's procedure: each message to its handler, which hands the work to
// PlayerCore. No exception leaves the procedure: the timer work's end the program with one
// box; a chat message's, and every other handler's, end that handler's work with a line in
// the diagnostics log and the debugger's output.
#include <cstdio>
#include <vector>

#include "framework/io/DiagnosticsLog.h"
#include "framework/io/FileAccess.h"
#include "framework/strings/Utf8Conversion.h"
#include "player/app/PlayerConstants.h"
#include "player/feed/WebAddress.h"
#include "player/menu/PlayerMenu_win.h"
#include "player/window/PlayerProgram_win.h"
#include "player/window/PlayerShell_win.h"
// clang-format off
#include <shellapi.h>  // needs windows.h first
// clang-format on

LRESULT CALLBACK PlayerProgram::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const CREATESTRUCTW* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    PlayerProgram* program = reinterpret_cast<PlayerProgram*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!program || program->window != window) return DefWindowProcW(window, message, wParam, lParam);
    if (program->updateMsg != 0 && message == program->updateMsg) {
        program->Quietly("editor update", [&] { program->core->OnEditorUpdate(); });
        return 1;
    }
    program->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

template <typename Work>
void PlayerProgram::Quietly(const char* what, Work&& work) {
    // The state reached before a failure stays; the failure leaves a trace.
    std::string reason;
    try {
        work();
        return;
    } catch (const std::exception& failure) {
        reason = failure.what();
    } catch (...) {
        reason = "unknown";
    }
    try {
        DiagnosticsLog::Write("failed", {{"work", what}, {"reason", reason}});
        OutputDebugStringA(("Lunket: " + std::string(what) + " failed: " + reason + "\n").c_str());
    } catch (...) {
    }
}

LRESULT PlayerProgram::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (versionUpdateMsg != 0 && message == versionUpdateMsg) {
        // The updater is about to replace the program: end now, in the usual order.
        PostQuitMessage(0);
        return 0;
    }
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            break;
        case WM_TIMER:
            OnTimer(wParam);
            break;
        case WM_LBUTTONDOWN:
            SendMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, 0);
            break;
        case WM_LBUTTONDBLCLK:
            Quietly("double click", [&] {
                core->OnDoubleClick();
                DiagnosticsLog::Write("double-click", {{"shown", WideToUtf8Lenient(state.shownHandle)},
                                                       {"page", WideToUtf8Lenient(state.advertiserUrl)}});
            });
            break;
        case WM_COMMAND:
            OnCommand(wParam);
            break;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:  // a right click soon after the menu closed: the menu again
            core->OnActivity();
            ShowMenu();
            break;
        case WM_HOTKEY:
            OnHotKey(wParam);
            break;
        case MSG_TRAY_NOTIFY:
            OnTrayNotify(wParam, lParam);
            break;
        case MSG_CHAT_MESSAGE:
            OnChatMessage(lParam);
            break;
        case MSG_APPLY_ADVERTISER:
            Quietly("advertiser id", [&] { core->OnApplyAdvertiser(static_cast<int32_t>(lParam)); });
            break;
        case MSG_FETCH_OUTFIT:
            Quietly("outfit id", [&] { core->OnFetchOutfit(static_cast<int32_t>(lParam)); });
            break;
        case MSG_LOOKUP_DONE:
            Quietly("outfit lookup", [&] { core->OnLookupResults(); });
            break;
        case MSG_USER_HANDLE_KNOWN:
            Quietly("user handle", [&] {
                core->OnUserHandleKnown();
                DiagnosticsLog::Write("user", {{"handle", state.store.owner}});
            });
            break;
        case MSG_UI_LANGUAGE_KNOWN:
            Quietly("interface language", [&] { core->OnUiLanguageKnown(); });
            break;
        case MSG_LINK_EVENTS:
            Quietly("link events", [&] { linkWork->HandleWaitingEvents(); });
            break;
        case WM_SHOWWINDOW:
            OnShowWindow(wParam != FALSE);
            break;
        default:
            break;
    }
    return 0;
}

void PlayerProgram::OnTimer(WPARAM id) {
    if (!timersRunning) return;
    if (id == TIMER_LINK) {
        Quietly("link upkeep", [&] { core->LinkUpkeep(); });
        TakeWaitingWork();
    }
    try {
        core->TimerWork();
        OutputFrame();
    } catch (...) {
        OnRenderError();
    }
}

// What the link's notices and events and the lookup's results would have brought, had their
// message been lost (a full message queue): taken on the link timer's tick at the latest. Each
// handler does nothing when nothing has changed.
void PlayerProgram::TakeWaitingWork() {
    Quietly("user handle", [&] { core->OnUserHandleKnown(); });
    Quietly("interface language", [&] { core->OnUiLanguageKnown(); });
    Quietly("link events", [&] { linkWork->HandleWaitingEvents(); });
    Quietly("outfit lookup", [&] { core->OnLookupResults(); });
}

void PlayerProgram::OnShowWindow(bool shown) {
    // However the window was shown or hidden (the hot key, the tray icon, the menu, a second
    // start that restores it), the frames follow.
    state.windowVisible = shown;
}

void PlayerProgram::OutputFrame() {
    uint8_t* bits = output.Bits();
    if (!bits || !core->NextFrame(bits)) return;
    output.Present(window);
    if (!frameFile.empty()) WriteFrameFile();
}

void PlayerProgram::WriteFrameFile() {
    const uint8_t* bits = output.Bits();
    const std::vector<uint8_t> bytes(bits, bits + FRAME_BYTES);
    ReplaceFileContents(Utf8ToWideLenient(frameFile), bytes);
}

void PlayerProgram::OnRenderError() {
    // The timers go first, so that no tick comes while the box is open.
    KillTimer(window, TIMER_FRAME);
    KillTimer(window, TIMER_LINK);
    timersRunning = false;
    ShowBox("Render Error", nullptr);
    PostQuitMessage(0);
}

void PlayerProgram::OnHotKey(WPARAM id) {
    if (static_cast<int32_t>(id) != HOTKEY_HIDE) return;
    state.windowVisible = false;
    ShowWindow(window, SW_HIDE);
}

void PlayerProgram::OnTrayNotify(WPARAM id, LPARAM mouse) {
    if (id != TRAY_ICON_ID) return;
    if (mouse == WM_LBUTTONDBLCLK) {
        state.windowVisible = true;
        ShowWindow(window, SW_SHOW);
    } else if (mouse == WM_RBUTTONDOWN) {
        SetForegroundWindow(window);
        ShowMenu();
        core->OnActivity();
    }
}

void PlayerProgram::ShowMenu() {
    PlayerMenuPlan plan;
    bool planned = false;
    Quietly("menu", [&] {
        plan = PlanPlayerMenu(commands->MenuState(), state.strings);
        planned = true;
    });
    if (planned) ShowPlayerMenu(window, instance, plan);
}

void PlayerProgram::OnCommand(WPARAM wParam) {
    // Menu commands only: their notification code is 0.
    if (HIWORD(wParam) != 0) return;
    const int32_t id = LOWORD(wParam);
    DiagnosticsLog::Write("command", {{"id", id}});
    Quietly("command", [&] { commands->OnPlayerCommand(id); });
}

void PlayerProgram::SetTopmost(bool topmost) {
    SetWindowPos(window, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void PlayerProgram::SetVisible(bool visible) {
    ShowWindow(window, visible ? SW_SHOW : SW_HIDE);
}

void PlayerProgram::Quit() {
    PostMessageW(window, WM_QUIT, 0, 0);
}

void PlayerProgram::StartEditor() {
    std::string editor;
    if (FindEditorPath(editor)) {
        ShellExecuteA(nullptr, nullptr, editor.c_str(), nullptr, nullptr, SW_SHOW);
        return;
    }
    // The web site instead; a setting, but it too goes as one quoted web address.
    const std::u16string site = Utf8ToWide(core->Parts().webSiteUrl);
    if (IsWebAddress(site)) {
        const std::u16string argument = QuotedArgument(site);
        StartBrowser(std::wstring(argument.begin(), argument.end()), SW_SHOW);
    }
}

void PlayerProgram::OnChatMessage(LPARAM record) {
    if (closing || record == 0) return;
    Quietly("chat message", [&] { core->OnChatMessage(*reinterpret_cast<const SkypeMessage*>(record)); });
}

// --- On the link's thread -----------------------------------------------------------------

void PlayerProgram::UserHandleKnown() {
    if (!closing) PostMessageW(window, MSG_USER_HANDLE_KNOWN, 0, 0);
}

void PlayerProgram::UiLanguageKnown() {
    if (!closing) PostMessageW(window, MSG_UI_LANGUAGE_KNOWN, 0, 0);
}

bool PlayerProgram::LinkEventsWaiting() {
    return !closing && PostMessageW(window, MSG_LINK_EVENTS, 0, 0) != FALSE;
}

void PlayerProgram::ChatMessage(const SkypeMessage& message) {
    // The record is the link thread's own copy; it stays valid while the window handles it.
    if (!closing)
        SendMessageW(window, MSG_CHAT_MESSAGE, static_cast<WPARAM>(message.id),
                     reinterpret_cast<LPARAM>(&message));
}
