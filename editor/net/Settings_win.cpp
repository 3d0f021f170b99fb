// The editor's service endpoints from its registry key.
#include "editor/net/Settings.h"

// Reads the editor's endpoints from one registry key, handing each read a built-in default to fall
// back on. The web base alone is checked again after reading and put back to its default when it
// is not an http or https address.
const char* const EDITOR_SETTINGS_KEY = "Software\\Tessu\\Avatar";
const char* const DEFAULT_SERVICE_HOST = "127.0.0.1";
const char* const DEFAULT_WEB_BASE = "http://127.0.0.1/";
const char* const DEFAULT_WEB_BASE_TEXT = "127.0.0.1";
const char* const DEFAULT_API_HOST = "http://127.0.0.1/";

namespace {

bool IsHttpBase(const std::string& text) {
    return (text.rfind("http://", 0) == 0 && text.size() > 7) || (text.rfind("https://", 0) == 0 && text.size() > 8);
}

}  // namespace

ServiceEndpoint LoadServiceEndpoint() {
    const RegistrySettings settings(HKEY_LOCAL_MACHINE, EDITOR_SETTINGS_KEY);
    return ServiceEndpoint{settings.ReadString("ServiceHost", DEFAULT_SERVICE_HOST),
                           settings.ReadInt("ServicePort", DEFAULT_SERVICE_PORT, 1, 65535)};
}

EditorEndpoints LoadEditorEndpoints() {
    const RegistrySettings settings(HKEY_LOCAL_MACHINE, EDITOR_SETTINGS_KEY);
    EditorEndpoints endpoints;
    endpoints.service = LoadServiceEndpoint();
    endpoints.webBase = settings.ReadString("WebBase", DEFAULT_WEB_BASE);
    if (!IsHttpBase(endpoints.webBase)) endpoints.webBase = DEFAULT_WEB_BASE;
    endpoints.webBaseText = settings.ReadString("WebBaseText", DEFAULT_WEB_BASE_TEXT);
    endpoints.apiHost = settings.ReadString("ApiHost", DEFAULT_API_HOST);
    return endpoints;
}
