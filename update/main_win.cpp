// update.exe: reads the version values the editor left, and shows the updater's dialog. Missing
// values end it silently. It ends with ExitProcess, so that a worker still downloading or
// waiting for an installer is stopped with it.
#include "framework/platform/Win32.h"

#include <commctrl.h>
#include <ole2.h>

#include "update/dialog/CUpdateDlg.h"
#include "update/dialog/CUpdateweb.h"
#include "update/dialog/UpdateDiagnostics.h"
#include "update/dialog/UpdateSettings.h"
#include "update/dialog/UpdaterState.h"

namespace {

std::wstring ProgramFolder() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
    path.resize(length);
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

int RunUpdater(HINSTANCE instance) {
    DiagnosticsLog::SetProgram("update");
    VersionValues values;
    if (!ReadVersionValues(&values)) {
        DiagnosticsLog::Write("versions", {{"missing", 1}});
        return 0;
    }
    // The state outlives the dialog: a worker may still hold it when the program ends.
    auto* state = new UpdaterState;
    state->ver = values.ver;
    state->newver = values.newver;
    state->newsAddress = values.news;
    state->programFolder = ProgramFolder();
    const UpdaterSettings settings = ReadUpdaterSettings();
    state->publisher = settings.publisher;
    const std::string argument = DownloadBaseArgument();
    state->downloadBase = IsDownloadBase(argument) ? argument : settings.defaultDownloadBase;
    if (!argument.empty() && state->downloadBase != argument)
        DiagnosticsLog::Write("downloadbase", {{"refused", argument}});

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (FAILED(OleInitialize(nullptr))) return 0;
    CUpdateweb::RegisterWindowClass(instance);
    {
        CUpdateDlg dialog(state);
        dialog.DoModal(instance);
    }
    DiagnosticsLog::Write("ends", {});
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int code = 0;
    try {
        code = RunUpdater(instance);
    } catch (...) {
        code = 0;
    }
    ExitProcess(static_cast<UINT>(code));
}
