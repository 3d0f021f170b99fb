// The updater's lines in the diagnostics log (framework/io/DiagnosticsLog.h), program "update":
//   status text=..                    the status line changes
//   picture control=.. bitmap=..      a button shows a picture
//   animation position=..             the progress animation's step while a program runs
//   page name=news path=..            the browser is asked to show the news page
//   newspage items=.. | failed=1      news.html written, or kept from an earlier run
//   start path=.. arguments=..        a program is started
//   messagebox title=.. text=..       a message box is shown
//   download attempt=.. reason=..     a download attempt failed
//   editor minimised=1                the editor's window was minimised
//   downloadbase refused=..           the argument is not an http(s) address
//   ends                              the dialog has ended
#pragma once

#include <string>

#include "framework/io/DiagnosticsLog.h"

// UTF-8 of a wide text for the log; characters that do not convert become U+FFFD.
std::string DiagnosticsText(const std::wstring& text);
