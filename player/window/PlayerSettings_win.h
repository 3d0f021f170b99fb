// The player's settings: the data server's and the web site's base addresses. Built-in
// defaults that REG_SZ values under the player's own key override.
#pragma once

#include <string>

extern const char* const PLAYER_SETTINGS_KEY;  // under HKEY_LOCAL_MACHINE
extern const char* const DEFAULT_DATA_SERVER_URL;
extern const char* const DEFAULT_WEB_SITE_URL;

struct PlayerSettings {
    std::string dataServerUrl;  // both end with a slash
    std::string webSiteUrl;
};

// The values "DataServerUrl" and "WebSiteUrl", or the defaults; a slash is added to a value
// without one at its end.
PlayerSettings LoadPlayerSettings();
