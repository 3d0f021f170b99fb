// The editor's entry point behind WinMain: the command line, the single-instance check, the
// window, the first service request, the Skype link and the frame loop.
#pragma once

// Returns the program's exit code. Fatal start-up failures are shown in a message box.
int RunEditor(const char* commandLine);
