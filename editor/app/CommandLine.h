// The editor's command line: a service host and port ("host 5000"), an edit request in double
// quotes ("\"avatar:edit:123\"", the form the Avatar URL scheme passes), or "goon" (the updater
// starting the editor again as it ends). Platform-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A longer command line is not looked at.
constexpr size_t COMMAND_LINE_MAX = 1024;
constexpr size_t COMMAND_LINE_HOST_MAX = 51;

struct EditorCommandLine {
    bool hasEndpoint = false;
    std::string host;
    int32_t port = 0;
    bool hasEditRequest = false;
    int64_t avatarId = 0;
    bool afterUpdate = false;
};

// Parses the whole text; anything that is not one of the forms gives none of them (the editor
// then starts normally):
// - host form: a host of 1 to 51 letters, digits, '.', '-' or '_', white space, a decimal
//   port 1..65535;
// - edit form: a double quote, "avatar:edit:" in any case, a decimal id of at most 19
//   digits within the signed 64-bit range; what follows the id is ignored;
// - "goon", exactly.
// White space around the whole is ignored.
EditorCommandLine ParseEditorCommandLine(std::string_view text);
