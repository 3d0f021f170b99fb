// The driver's commands: one request line in, one reply line out (see Protocol.h and the
// command table in Commands_win.cpp, which tools/driver/driver.py mirrors).
#pragma once

#include <string>

// The reply line (without its line end). `quit` is set by the quit command.
std::string HandleRequest(const std::string& line, bool& quit);
