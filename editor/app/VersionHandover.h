// What the editor does with the service's version reply: the registry values it leaves for
// the updater, and whether it hands over to the updater and with which argument.
// Platform-free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The editor's own version number, written as `ver`.
constexpr int32_t EDITOR_VERSION_NUMBER = 9;
// The longest `news` value, its NUL included (the updater reads no more).
constexpr size_t NEWS_VALUE_BYTES = 500;
// The longest address the updater is started with.
constexpr size_t UPDATER_ADDRESS_MAX = 1024;

struct VersionHandover {
    int32_t newestVersion = 0;  // written as `newver`
    bool writeNews = false;     // the news address was an http(s) address that fits
    std::string news;           // the address, "?v=1.0&ln=" and the language code
    bool newer = false;         // the newest version is greater than the editor's
    bool startUpdater = false;  // newer, and the updater's argument is one http(s) address
    std::string updaterParameters;  // that address in double quotes
};

// The plan for a well-formed reply (the version compared as a signed number).
VersionHandover PlanVersionHandover(int32_t newestVersion, std::string_view updaterArgument,
                                    std::string_view newsAddress, int32_t language);
