// ShellExecute of web pages and the broadcasts with a time-out.
#include "editor/shell/ShellActions.h"

#include <optional>

#include "editor/shell/PageLinks.h"
#include "editor/shell/WebAddress.h"
#include "framework/io/RegistryKey.h"
#include "framework/platform/Win32.h"

#include <shellapi.h>

// Hands web pages to the browser and broadcasts messages to other windows. Both page functions end
// in OpenWebPage, so its address check applies to the registry's address and the web site's alike.
const char* const VERSION_KEY = "Software\\Tessu\\Avatar\\CurrentVersion\\";

bool OpenWebPage(const std::string& address) {
    if (!IsWebAddress(address)) return false;
    const std::string argument = QuotedArgument(address);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, nullptr, "iexplore", argument.c_str(), nullptr, SW_SHOW));
    // ShellExecute reports success as a value above 32 and errors as smaller ones; the result is
    // not a real handle.
    return result > 32;
}

bool OpenRegistrationPage(const std::string& webBase) {
    std::optional<std::string> registered;
    const RegistryKey key = RegistryKey::Open(HKEY_LOCAL_MACHINE, VERSION_KEY);
    std::string address;
    // When the read fails, registered stays empty and RegistrationFrom uses the web site's page.
    if (key.ReadString("regurl", REGISTRATION_ADDRESS_BYTES, address)) registered = address;
    return OpenWebPage(WebPages::RegistrationFrom(registered, webBase));
}

bool BroadcastRegisteredMessage(const char* name, unsigned timeoutMs) {
    const UINT message = RegisterWindowMessageA(name);
    if (message == 0) return false;
    DWORD_PTR ignored = 0;
    // The result is not looked at, so the function returns true even if a window timed out. The
    // time-out counts per window, so several slow windows add up.
    SendMessageTimeoutA(HWND_BROADCAST, message, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, timeoutMs, &ignored);
    return true;
}
