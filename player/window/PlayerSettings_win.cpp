// The player's settings from its registry key.
#include "player/window/PlayerSettings_win.h"

#include "framework/io/RegistrySettings.h"

// Reads the two base addresses from the registry, falling back to the built-in ones, and makes
// both end in a slash.
const char* const PLAYER_SETTINGS_KEY = "Software\\Tessu\\Lunket";
const char* const DEFAULT_DATA_SERVER_URL = "http://127.0.0.1/";
const char* const DEFAULT_WEB_SITE_URL = "http://127.0.0.1/";

namespace {
std::string EndingWithSlash(std::string base) {
    // Request paths are appended directly, so "host" becomes "host/". The empty test comes first
    // because back() needs at least one character.
    if (base.empty() || base.back() != '/') base += '/';
    return base;
}
}  // namespace

PlayerSettings LoadPlayerSettings() {
    const RegistrySettings settings(HKEY_LOCAL_MACHINE, PLAYER_SETTINGS_KEY);
    return PlayerSettings{EndingWithSlash(settings.ReadString("DataServerUrl", DEFAULT_DATA_SERVER_URL)),
                          EndingWithSlash(settings.ReadString("WebSiteUrl", DEFAULT_WEB_SITE_URL))};
}
