// CheckThread and UpdateThread. A worker that fails in an unexpected way ends like a failed
// update; no exception leaves a thread.
#include "update/dialog/UpdateWorkers.h"

#include "framework/platform/ComPtr.h"
#include "framework/strings/AnsiConversion.h"
#include "update/dialog/InstallerRuns.h"
#include "update/dialog/NewsPageFile.h"
#include "update/dialog/UpdateDiagnostics.h"
#include "update/dialog/UpdateMessages.h"
#include "update/dialog/UpdaterState.h"
#include "update/install/Download.h"
#include "update/resources/UpdateResources.h"

#include <thread>

namespace {

// Runs the update check and the update itself on detached threads. CheckThread sets the update
// state, then builds the news page and asks the dialog to show it. UpdateThread tries the download
// up to three times, runs the verified installer and then the merger, and reports the outcome.
// Results go into the shared UpdaterState, and the dialog's display changes through posted
// messages. Detached catches what either thread throws.
constexpr int DOWNLOAD_ATTEMPTS = 3;

std::wstring Wide(const std::u16string& text) {
    return ToWString(text);
}

void SetStatus(HWND dialog, const std::wstring& text) {
    DiagnosticsLog::Write("status", {{"text", DiagnosticsText(text)}});
    PostStatus(dialog, text);
}

void CheckThread(HWND dialog, UpdaterState* state) {
    SetStatus(dialog, Wide(STATUS_RECEIVING));
    if (DecideUpdate(state->ver, state->newver) == UPDATE_AVAILABLE) {
        MinimiseEditor();
        state->updateState = UPDATE_AVAILABLE;
        SetStatus(dialog, Wide(STATUS_NEW_DATA));
    } else {
        // The state is set before the picture and status are posted, so the dialog finds it
        // settled when it handles them.
        state->updateCompleted = false;
        state->updateState = UPDATE_NOTHING;
        PostPicture(dialog, IDC_ACTION_BUTTON, IDB_NOTHING);
        SetStatus(dialog, Wide(STATUS_NO_NEW_DATA));
    }
    // The feed may be slow; the dialog is up and the decision made before it is asked.
    if (!BuildNewsPageFile(state->newsAddress, state->programFolder))
        DiagnosticsLog::Write("newspage", {{"failed", 1}});
    // Posted even when building failed, so that a page kept from an earlier run can still be
    // shown.
    PostShowNews(dialog);
}

// The untyped argument is the dialog handle that UpdateThread passes to DownloadFile.
void ReportProgress(void* dialog, int percent) {
    PostProgress(static_cast<HWND>(dialog), percent);
}

void UpdateThread(HWND dialog, UpdaterState* state) {
    MinimiseEditor();
    SetStatus(dialog, Wide(STATUS_DOWNLOAD_NEW_FILES));
    const uint32_t step = InstallerStep(state->ver, state->newver);
    const DownloadRequest request{state->downloadBase, state->programFolder, state->publisher,
                                  ExpectedInstallerVersion(step, state->newver)};

    ComApartment apartment;
    std::unique_ptr<VerifiedFile> file;
    for (int attempt = 1; attempt <= DOWNLOAD_ATTEMPTS && !file; ++attempt) {
        DeleteFileW(InstallerPath(state->programFolder, step).c_str());
        SetStatus(dialog, Wide(DownloadingStatus(step)));
        std::string reason;
        file = DownloadFile(step, request, ReportProgress, dialog, &reason);
        if (!file) DiagnosticsLog::Write("download", {{"attempt", attempt}, {"reason", reason}});
    }
    // The state changes before it is reported, so a click after the report can try again.
    if (!file) {
        state->updateRunning = false;
        SetStatus(dialog, Wide(STATUS_DOWNLOAD_FAILED));
        return;
    }

    state->installFailed = false;
    SetStatus(dialog, Wide(UpdatingStatus(step)));
    PostProgress(dialog, 0);
    RunInstaller(dialog, state, std::move(file));
    PostProgress(dialog, 0);
    RunMerge(dialog, state);
    if (state->installFailed) {
        state->updateRunning = false;
        SetStatus(dialog, Wide(STATUS_UPDATE_FAILED));
        return;
    }
    PostProgress(dialog, 100);
    state->updateState = UPDATE_NOTHING;
    state->updateCompleted = true;
    PostPicture(dialog, IDC_ACTION_BUTTON, IDB_NOTHING);
    SetStatus(dialog, Wide(STATUS_UPDATE_COMPLETED));
}

// Runs work on a detached thread; an exception ends it with failureStatus (when given) and
// lets another click try again.
template <class Work>
void Detached(const char* name, Work work, HWND dialog, UpdaterState* state, const char16_t* failureStatus) {
    // The lambda copies its captures, but name, state and failureStatus are pointers: the state
    // must outlive the detached thread, and the texts must be constants that last as long as the
    // program.
    std::thread([=] {
        try {
            work(dialog, state);
        } catch (...) {
            // An exception that left the thread function would end the whole process.
            DiagnosticsLog::Write("failed", {{"thread", name}});
            state->updateRunning = false;
            if (failureStatus) SetStatus(dialog, Wide(failureStatus));
        }
    }).detach();
}

}  // namespace

void StartCheckThread(HWND dialog, UpdaterState* state) {
    // With no failure status, a check that throws leaves the last status text standing.
    Detached("check thread", CheckThread, dialog, state, nullptr);
}

void StartUpdateThread(HWND dialog, UpdaterState* state) {
    Detached("update thread", UpdateThread, dialog, state, STATUS_UPDATE_FAILED);
}
