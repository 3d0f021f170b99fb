// The input driver: a console program in the test prefix that reads requests from standard
// input, one a line, and answers each on standard output (see Commands_win.h). It greets with
// "ok ready" and ends on "quit" or at the end of its input. Between requests it dispatches
// the messages other programs send it.
#include <string>

#include "framework/platform/Win32.h"
#include "tools/driver/Commands_win.h"
#include "tools/driver/LineReader_win.h"
#include "tools/driver/MessagePump_win.h"

namespace {

bool WriteLine(HANDLE out, const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    return WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

}  // namespace

int main() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!WriteLine(out, "ok ready")) return 1;
    LineReader reader(GetStdHandle(STD_INPUT_HANDLE));
    HANDLE ready = reader.Ready();
    bool quit = false;
    while (!quit && !reader.Ended()) {
        MsgWaitForMultipleObjects(1, &ready, FALSE, INFINITE, QS_ALLINPUT);
        PumpMessages();
        std::string line;
        while (!quit && reader.Next(line)) {
            if (!WriteLine(out, HandleRequest(line, quit))) return 1;
        }
    }
    return 0;
}
