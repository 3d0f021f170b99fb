// The command line the shell runs for an avatar: link.
#include "editor/options/OptionsStore.h"

std::string UrlProtocolCommand(const std::string& folder) {
    return "\"" + folder + "\\Ostrel.exe\" \"%1\"";
}
