// The installer's and the merger's runs.
#include "update/dialog/InstallerRuns.h"
#include "update/dialog/UpdateDiagnostics.h"
#include "update/dialog/UpdateMessages.h"
#include "update/dialog/UpdaterState.h"

namespace {

struct RunContext {
    std::unique_ptr<VerifiedFile>* file;
};

void ReleaseFile(void* context) {
    static_cast<RunContext*>(context)->file->reset();
}

}  // namespace

// The file is let go only once its process exists (ReleaseFile), never before the start.
void RunInstaller(HWND dialog, UpdaterState* state, std::unique_ptr<VerifiedFile> file, ProgramStart start) {
    PostAnimation(dialog, true);
    const std::wstring program = file->Path();
    RunContext context{&file};
    unsigned long error = 0;
    DiagnosticsLog::Write("start", {{"path", DiagnosticsText(program)}, {"arguments", ""}});
    if (!start(program, state->programFolder, ReleaseFile, &context, &error)) {
        file.reset();
        DiagnosticsLog::Write("notstarted", {{"path", DiagnosticsText(program)}, {"error", error}});
        PostAnimation(dialog, false);
        state->installFailed = true;
        return;
    }
    PostAnimation(dialog, false);
}

void RunMerge(HWND dialog, UpdaterState* state) {
    PostAnimation(dialog, true);
    const std::wstring program = state->programFolder + L"\\data\\merge.exe";
    unsigned long error = 0;
    DiagnosticsLog::Write("start", {{"path", DiagnosticsText(program)}, {"arguments", ""}});
    if (!RunAndWait(program, state->programFolder, nullptr, nullptr, &error)) {
        const std::wstring text = SystemErrorText(error);
        DiagnosticsLog::Write("messagebox", {{"title", "Error"}, {"text", DiagnosticsText(text)}});
        MessageBoxW(nullptr, text.c_str(), L"Error", MB_OK | MB_ICONINFORMATION);
        PostAnimation(dialog, false);
        state->installFailed = true;
        return;
    }
    PostAnimation(dialog, false);
}
