// The editor's own settings key and every endpoint of the service it uses: built-in defaults
// that registry values under the key override, so tests and local runs point them elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "framework/io/RegistrySettings.h"

extern const char* const EDITOR_SETTINGS_KEY;  // under HKEY_LOCAL_MACHINE
extern const char* const DEFAULT_SERVICE_HOST;
constexpr int32_t DEFAULT_SERVICE_PORT = 1234;
extern const char* const DEFAULT_WEB_BASE;
extern const char* const DEFAULT_WEB_BASE_TEXT;
extern const char* const DEFAULT_API_HOST;

struct ServiceEndpoint {
    std::string host;
    int32_t port;
};

// The values "ServiceHost" (REG_SZ) and "ServicePort" under the editor's key, or the defaults.
ServiceEndpoint LoadServiceEndpoint();

struct EditorEndpoints {
    ServiceEndpoint service;  // the TCP server of the framed requests
    std::string webBase;      // "WebBase": the web site's base address, ending in a slash
    std::string webBaseText;  // "WebBaseText": how the About panel shows the web site
    std::string apiHost;      // "ApiHost": the address the embed snippet names the user below
};

// Every endpoint; a WebBase that is not an http or https address keeps the default.
EditorEndpoints LoadEditorEndpoints();
