// Where the updater's inputs come from: the version values the editor wrote, the command line,
// and the updater's own settings (built-in defaults that registry values override).
#pragma once

#include <cstdint>
#include <string>

#include "framework/platform/Win32.h"
#include "update/plan/PublisherPin.h"

struct VersionValues {
    uint32_t ver = 0;
    uint32_t newver = 0;
    std::string news;
};

// HKLM "Software\Tessu\Avatar\CurrentVersion\": ver and newver through the wide interface,
// news through the 8-bit one into 500 bytes. False when the key or any value cannot be read.
bool ReadVersionValues(VersionValues* values);

struct UpdaterSettings {
    std::string defaultDownloadBase;
    ExpectedPublisher publisher;
};

// HKLM "Software\Tessu\Avatar\Update": DownloadBase (used only when IsDownloadBase takes it),
// PublisherName (read as UTF-16), PublisherThumbprint.
UpdaterSettings ReadUpdaterSettings();
// The same values under another key.
UpdaterSettings ReadUpdaterSettings(HKEY root, const char* key);

// The first command-line argument as 8-bit text, or empty. It is used only when IsDownloadBase
// takes it (an http or https address of at most 511 bytes).
std::string DownloadBaseArgument();
