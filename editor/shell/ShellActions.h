// Starting the programs the editor hands work to: the browser on a web page, a registered
// message broadcast to every top-level window.
#pragma once

#include <string>

// HKEY_LOCAL_MACHINE key of the values left for the updater (ver, newver, news) and of the
// registration address regurl.
extern const char* const VERSION_KEY;

// The page as the one quoted argument of the program "iexplore"; false (and nothing started)
// for an address that is not http or https, or when the program cannot be started.
bool OpenWebPage(const std::string& address);

// The registration page: regurl when it is an http or https address of at most 199
// characters, else the web site's.
bool OpenRegistrationPage(const std::string& webBase);

// Sends the registered message `name` (wParam 0, lParam 0) to every top-level window,
// waiting at most timeoutMs for each and skipping hung ones; false when the message cannot
// be registered.
bool BroadcastRegisteredMessage(const char* name, unsigned timeoutMs = 2000);
