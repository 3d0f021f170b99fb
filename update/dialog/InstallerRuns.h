// The update thread's two program runs: the verified installer, then the data merger. Each
// starts the progress animation, waits for its program to end, and records in installFailed a
// program that could not be started.
#pragma once

#include <memory>
#include <string>

#include "framework/platform/Win32.h"
#include "update/install/ProgramRun.h"
#include "update/install/VerifiedFile.h"

struct UpdaterState;

// How a program is started and waited for: RunAndWait in the updater; a test's may look at the
// program's file at the moment of the start.
using ProgramStart = bool (*)(const std::wstring& program, const std::wstring& folder, void (*started)(void*),
                              void* context, unsigned long* error);

// Runs the installer from its verified file, which stays held (nobody can change, rename or
// delete it) until its process exists.
void RunInstaller(HWND dialog, UpdaterState* state, std::unique_ptr<VerifiedFile> file,
                  ProgramStart start = RunAndWait);

// Runs programFolder\data\merge.exe; one that cannot start is reported in a message box with the
// system's text for the error.
void RunMerge(HWND dialog, UpdaterState* state);
