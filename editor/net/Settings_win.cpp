// The editor's service endpoint from its registry key.
#include "editor/net/Settings.h"

const char* const EDITOR_SETTINGS_KEY = "Software\\Tessu\\Avatar";
const char* const DEFAULT_SERVICE_HOST = "127.0.0.1";

ServiceEndpoint LoadServiceEndpoint() {
    const RegistrySettings settings(HKEY_LOCAL_MACHINE, EDITOR_SETTINGS_KEY);
    // Each value has its own default, so a key that holds only ServiceHost gives that host with
    // port 1234; ports run from 1 to 65535.
    return ServiceEndpoint{settings.ReadString("ServiceHost", DEFAULT_SERVICE_HOST),
                           settings.ReadInt("ServicePort", DEFAULT_SERVICE_PORT, 1, 65535)};
}
