// The editor's own settings key and the service it talks to: built-in defaults that registry
// values under the key override, so tests and local runs point them elsewhere.
#pragma once

#include <cstdint>
#include <string>

#include "framework/io/RegistrySettings.h"

extern const char* const EDITOR_SETTINGS_KEY;  // under HKEY_LOCAL_MACHINE
extern const char* const DEFAULT_SERVICE_HOST;
constexpr int32_t DEFAULT_SERVICE_PORT = 1234;

struct ServiceEndpoint {
    std::string host;
    int32_t port;
};

// The values "ServiceHost" (REG_SZ) and "ServicePort" under the editor's key, or the defaults.
ServiceEndpoint LoadServiceEndpoint();
