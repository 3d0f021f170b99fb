// Running the installer and the data merger: started with the full path of the program and the
// quoted path as its command line, in the program folder, and waited for.
#pragma once

#include <string>

// Starts program and waits until it ends. When started is given it is called once the process
// exists (before the wait), so a file held open for the start can be let go. False with the
// system's error code when the program cannot be started.
bool RunAndWait(const std::wstring& program, const std::wstring& folder, void (*started)(void*),
                void* context, unsigned long* error);

// The system's text for an error code.
std::wstring SystemErrorText(unsigned long error);
