// What the dialog shares with its check thread and its download-and-install thread. The flags
// and versions are atomic; the texts are set on the UI thread before any worker starts and only
// read afterwards. Workers never touch the controls: they post UpdateMessages to the dialog.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "update/plan/PublisherPin.h"
#include "update/plan/UpdatePlan.h"

struct UpdaterState {
    std::atomic<uint32_t> ver{0};
    std::atomic<uint32_t> newver{0};
    std::atomic<int> updateState{UPDATE_CHECKING};
    std::atomic<bool> updateRunning{false};    // the update thread runs and has not failed
    std::atomic<bool> updateCompleted{false};  // the last update succeeded
    std::atomic<bool> installFailed{false};    // the installer or the merger could not be started

    std::wstring programFolder;  // the updater's own folder
    std::string downloadBase;    // from the command line, or the built-in default
    std::string newsAddress;     // the registry's news address for the News library
    ExpectedPublisher publisher;
};
