// The editor's endpoints from its registry key.
#include "editor/shell/EditorEndpoints.h"

#include "editor/shell/WebAddress.h"
#include "framework/io/DiagnosticsLog.h"

// Gathers the service, web and API endpoints, using these loopback defaults where the registry
// gives no usable value. ReadBaseAddress returns a default without putting it through
// WebBaseAddress, so the two base addresses here must already end in a slash.
const char* const DEFAULT_WEB_BASE = "http://127.0.0.1/";
const char* const DEFAULT_WEB_BASE_TEXT = "127.0.0.1";
const char* const DEFAULT_API_HOST = "http://127.0.0.1/";

namespace {

std::string ReadBaseAddress(const RegistrySettings& settings, const char* name, const char* fallback) {
    const std::string value = settings.ReadString(name, fallback);
    if (const auto base = WebBaseAddress(value)) return *base;
    DiagnosticsLog::Write("setting", {{"name", name}, {"refused", value}, {"taken", fallback}});
    return fallback;
}

}  // namespace

EditorEndpoints LoadEditorEndpoints() {
    const RegistrySettings settings(HKEY_LOCAL_MACHINE, EDITOR_SETTINGS_KEY);
    EditorEndpoints endpoints;
    endpoints.service = LoadServiceEndpoint();
    endpoints.webBase = ReadBaseAddress(settings, "WebBase", DEFAULT_WEB_BASE);
    // Read without the address check, since this is text to show and not a base to append paths
    // to.
    endpoints.webBaseText = settings.ReadString("WebBaseText", DEFAULT_WEB_BASE_TEXT);
    endpoints.apiHost = ReadBaseAddress(settings, "ApiHost", DEFAULT_API_HOST);
    return endpoints;
}
