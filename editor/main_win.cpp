// Ostrel.exe, the avatar editor.
#include "editor/app/EditorMain.h"
#include "framework/platform/Win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) { return RunEditor(commandLine); }
