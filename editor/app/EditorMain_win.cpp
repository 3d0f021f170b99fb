// The entry point's steps, inside one guard that shows a fatal failure in a message box.
#include "editor/app/EditorMain.h"

#include <cstring>
#include <exception>
#include <string>

#include "editor/app/CommandLine.h"
#include "editor/app/MainApp.h"
#include "editor/app/SingleInstance.h"
#include "editor/app/UpdateHandover.h"
#include "editor/net/ServiceClient.h"
#include "editor/options/OptionsStore.h"
#include "editor/shell/EditorTexts.h"
#include "editor/shell/EditorGlobals.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/platform/MessageBoxHook.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/strings/StringTable.h"

namespace {

const wchar_t UNKNOWN_ERROR[] = L"Unknown Error,the App will shutdown!";
constexpr uint32_t TEXT_EDITOR_STILL_STARTING = 540;

void ShowFatal(const std::wstring& text) { ShowMessageBox(nullptr, text.c_str(), nullptr, MB_OK); }

// The window centred on the screen with its round region.
void PlaceWindow(HWND window) {
    const int x = static_cast<int>((GetSystemMetrics(SM_CXSCREEN) - EDITOR_WIDTH) * 0.5);
    const int y = static_cast<int>((GetSystemMetrics(SM_CYSCREEN) - EDITOR_HEIGHT) * 0.5);
    MoveWindow(window, x, y, EDITOR_WIDTH, EDITOR_HEIGHT, FALSE);
    // The region leaves out its right and bottom edges, hence the + 1 on both sizes.
    HRGN region = CreateRoundRectRgn(0, 0, EDITOR_WIDTH + 1, EDITOR_HEIGHT + 1, EDITOR_CORNER, EDITOR_CORNER);
    // Once set, the region belongs to the system; only a refused one is still ours to delete.
    if (region && !SetWindowRgn(window, region, TRUE)) DeleteObject(region);
}

// A second start whose edit request found no editor window to go to, however long it waited:
// the user hears why the avatar did not open, in the editor's language.
void TellEditNotHandedOver(int64_t avatarId) {
    DiagnosticsLog::Write("instance", {{"edit", avatarId}, {"handed", 0}, {"reason", "no window"}});
    StringTable strings;
    strings.Load(StringTablePath(ProgramFolder()));
    strings.SetLanguage(ReadLanguageSetting().value_or(0));
    const std::wstring text = ToWString(strings.GetString(TEXT_EDITOR_STILL_STARTING));
    const std::wstring title = ToWString(strings.GetString(TEXT_TITLE));
    ShowMessageBox(nullptr, text.c_str(), title.c_str(), MB_OK | MB_ICONINFORMATION);
}

// A second start hands its edit request to the running editor, waiting longer for the first
// start's window when it has one to give.
bool HandedToRunningEditor(const EditorCommandLine& line) {
    HWND running = nullptr;
    const InstanceState state =
        FindRunningInstance(running, line.hasEditRequest ? INSTANCE_EDIT_WAIT_MS : INSTANCE_WAIT_MS);
    if (state == InstanceState::FIRST) return false;
    if (line.hasEditRequest && state == InstanceState::RUNNING) {
        const auto id = static_cast<uint64_t>(line.avatarId);
        PostMessageW(running, MSG_EDIT_AVATAR, static_cast<WPARAM>(id >> 32), static_cast<LPARAM>(id & 0xFFFFFFFFu));
    } else if (line.hasEditRequest) {
        TellEditNotHandedOver(line.avatarId);
    }
    return true;
}

int StartEditor(const EditorCommandLine& line) {
    if (HandedToRunningEditor(line)) return 0;
    if (line.afterUpdate) WaitForUpdaterToEnd();

    g_mainApp.SetSize(EDITOR_WIDTH, EDITOR_HEIGHT);
    if (!g_mainApp.Create(RENDERER_TYPE_OPENGL)) return 0;
    HWND window = g_mainApp.GetWindow();
    MarkRunningInstance(window);
    PlaceWindow(window);
    g_serviceClient.SetMainWindow(window);
    if (line.hasEditRequest) {
        g_mainApp.RequestAvatarEdit(line.avatarId);
    } else {
        g_mainApp.RequestVersionInfo();
    }
    ShowWindow(window, SW_SHOWNORMAL);
    g_skypeLink.Connect();
    DiagnosticsLog::Write("started", {{"edit", line.hasEditRequest ? 1 : 0}});
    return g_mainApp.Run();
}

}  // namespace

int RunEditor(const char* commandLine) {
    DiagnosticsLog::SetProgram("Ostrel");
    try {
        const ServiceEndpoint configured = LoadServiceEndpoint();
        g_mainApp.serviceHost = configured.host;
        g_mainApp.servicePort = configured.port;
        const EditorCommandLine line = ParseEditorCommandLine(commandLine ? commandLine : "");
        if (line.hasEndpoint) {
            g_mainApp.serviceHost = line.host;
            g_mainApp.servicePort = line.port;
        }
        return StartEditor(line);
    } catch (const std::exception& error) {
        ShowFatal(AnsiToWide(error.what()));
    } catch (const char* text) {
        // LoadProgramData throws plain C strings, which the std::exception handler above does not
        // catch.
        ShowFatal(text ? AnsiToWide(text) : std::wstring(UNKNOWN_ERROR));
    } catch (...) {
        ShowFatal(UNKNOWN_ERROR);
    }
    return 0;
}
