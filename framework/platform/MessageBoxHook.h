// The framework's message boxes go through one replaceable function, so that tests can
// record them instead of blocking on a box nobody closes.
#pragma once

#include "framework/platform/Win32.h"

using MessageBoxFunction = int (*)(HWND owner, const wchar_t* text, const wchar_t* title, UINT flags);

// MessageBoxW unless a test has put its own function in place.
extern MessageBoxFunction g_messageBoxFunction;

int ShowMessageBox(HWND owner, const wchar_t* text, const wchar_t* title, UINT flags);
