// Every endpoint of the service the editor uses - its TCP server, the web site and the API
// host - each a built-in default that a value under the editor's key overrides.
#pragma once

#include <string>

#include "editor/net/Settings.h"

extern const char* const DEFAULT_WEB_BASE;
extern const char* const DEFAULT_WEB_BASE_TEXT;
extern const char* const DEFAULT_API_HOST;

struct EditorEndpoints {
    ServiceEndpoint service;  // the TCP server of the framed requests
    std::string webBase;      // "WebBase": the web site's base address, ending in a slash
    std::string webBaseText;  // "WebBaseText": how the About panel shows the web site
    std::string apiHost;      // "ApiHost": the address the embed snippet names the user below, ending in a slash
};

// Every endpoint. WebBase and ApiHost are base addresses (WebBaseAddress): a slash is added
// where it is missing, and a value that is no web address gives the default and a
// diagnostics line "setting name=<value's name> refused=<value> taken=<default>".
EditorEndpoints LoadEditorEndpoints();
