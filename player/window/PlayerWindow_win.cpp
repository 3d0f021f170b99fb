// The player window's procedure: each message to its handler, which hands the work to
// PlayerCore. No exception leaves the procedure: the timer work's end the program with one
// box, a chat message's are ignored, and every other handler's are ignored too.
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
        program->Quietly([&] { program->core->OnEditorUpdate(); });
        return 1;
    }
    program->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}

template <typename Work>
void PlayerProgram::Quietly(Work&& work) {
    try {
        work();
    } catch (...) {
        // The state reached before the failure stays.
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
            Quietly([&] {
                core->OnDoubleClick();
                DiagnosticsLog::Write("double-click", {{"shown", WideToUtf8(state.shownHandle)},
                                                       {"page", WideToUtf8(state.advertiserUrl)}});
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
            Quietly([&] { core->OnApplyAdvertiser(static_cast<int32_t>(lParam)); });
            break;
        case MSG_FETCH_OUTFIT:
            Quietly([&] { core->OnFetchOutfit(static_cast<int32_t>(lParam)); });
            break;
        case MSG_USER_HANDLE_KNOWN:
            Quietly([&] {
                core->OnUserHandleKnown();
                DiagnosticsLog::Write("user", {{"handle", state.store.owner}});
            });
            break;
        case MSG_UI_LANGUAGE_KNOWN:
            Quietly([&] { core->OnUiLanguageKnown(); });
            break;
        case MSG_LINK_EVENTS:
            Quietly([&] { linkWork->HandleWaitingEvents(); });
            break;
        default:
            break;
    }
    return 0;
}

void PlayerProgram::OnTimer(WPARAM id) {
    if (!timersRunning) return;
    if (id == TIMER_LINK) Quietly([&] { core->LinkUpkeep(); });
    try {
        core->TimerWork();
        OutputFrame();
    } catch (...) {
        OnRenderError();
    }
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
    ReplaceFileContents(Utf8ToWide(frameFile), bytes);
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
    Quietly([&] {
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
    Quietly([&] { commands->OnPlayerCommand(id); });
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
    Quietly([&] { core->OnChatMessage(*reinterpret_cast<const SkypeMessage*>(record)); });
}

// --- On the link's thread -----------------------------------------------------------------

void PlayerProgram::UserHandleKnown() {
    if (!closing) PostMessageW(window, MSG_USER_HANDLE_KNOWN, 0, 0);
}

void PlayerProgram::UiLanguageKnown() {
    if (!closing) PostMessageW(window, MSG_UI_LANGUAGE_KNOWN, 0, 0);
}

void PlayerProgram::LinkEventsWaiting() {
    if (!closing) PostMessageW(window, MSG_LINK_EVENTS, 0, 0);
}

void PlayerProgram::ChatMessage(const SkypeMessage& message) {
    // The record is the link thread's own copy; it stays valid while the window handles it.
    if (!closing)
        SendMessageW(window, MSG_CHAT_MESSAGE, static_cast<WPARAM>(message.id),
                     reinterpret_cast<LPARAM>(&message));
}
