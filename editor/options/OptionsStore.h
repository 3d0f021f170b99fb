// Where the options live: opt.dat in the program folder, the registry value `language`, and
// the URL scheme "Avatar" that starts the editor on an avatar.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// HKEY_LOCAL_MACHINE key of the language value.
extern const char* const LANGUAGE_KEY;

// Fills g_options from "<folder>\opt.dat" (created with the current record when it cannot be
// opened) and from the language value, when the key opens and the value is one of the five.
void LoadOptions(const std::string& folder);
// The language value when the key opens and it is one of the five; the key is not created.
std::optional<int32_t> ReadLanguageSetting();
// Writes g_options to opt.dat and the language value (the key created when missing).
void SaveOptions(const std::string& folder);
// Writes the "Avatar" scheme under HKEY_CLASSES_ROOT for the editor in `folder`.
void RegisterUrlProtocol(const std::string& folder);

// The scheme's command: the quoted editor path, a blank, and "%1" in quotes.
std::string UrlProtocolCommand(const std::string& folder);
