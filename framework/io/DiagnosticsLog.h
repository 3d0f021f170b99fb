// The diagnostics log: a line for every message dialog and page a program shows, appended to
// the file that the environment variable AVATAR_DIAGNOSTICS_LOG names, so that tests can read
// what a screen drawn with OpenGL said. Nothing is written when the variable is unset or empty.
//
// Each line is UTF-8 and ends in "\n":   <program> <event> <key>=<value> <key>=<value> ...
// Words are separated by one space; in the program, event, keys and values the bytes '%',
// ' ', '=' and the control characters are written as %XX (upper-case hex), everything else
// as it is. The events the programs write:
//   dialog text=<text id> title=<title id> mode=<mode>     a message dialog is shown
//   page index=<page>                                       a page (or panel) is shown
// A program may add fields to these and write other events with Write.
#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>

constexpr const char* DIAGNOSTICS_LOG_VARIABLE = "AVATAR_DIAGNOSTICS_LOG";

// One key=value field; integers are written in decimal.
struct DiagnosticsField {
    DiagnosticsField(const char* key, const std::string& value) : key(key), value(value) {}
    DiagnosticsField(const char* key, const char* value) : key(key), value(value) {}
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
    DiagnosticsField(const char* key, T value) : key(key), value(std::to_string(value)) {}
    std::string key;
    std::string value;
};

namespace DiagnosticsLog {

// The first word of every line this process writes ("-" until set).
void SetProgram(const std::string& program) noexcept;

// Appends one line and closes the file again, so the line is on disk when this returns, even
// when the program is killed afterwards. Safe from any thread; never throws.
void Write(const std::string& event, std::initializer_list<DiagnosticsField> fields) noexcept;

// "dialog text=.. title=.. mode=..".
void Dialog(int textId, int titleId, int mode) noexcept;
// "page index=..".
void Page(int index) noexcept;

// The line Write appends, without its "\n" (exposed for tests).
std::string FormatLine(const std::string& program, const std::string& event,
                       std::initializer_list<DiagnosticsField> fields);

}  // namespace DiagnosticsLog
