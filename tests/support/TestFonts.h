// Where the tests find the font files the programs open: the Fonts folder of the Wine prefix
// in the product build, the same free fonts where Debian installs them in the host build.
#pragma once

#include <string>

#ifdef _WIN32
#include "framework/platform/Win32.h"
#endif

// name: "mingliu.TTC", "MSGOTHIC.TTC" or "SSERIFE.FON".
inline std::string TestFontPath(const std::string& name) {
#ifdef _WIN32
    char folder[MAX_PATH] = {};
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\Fonts\\" + name;
#else
    if (name == "mingliu.TTC" || name == "mingliu.ttc") return "/usr/share/fonts/truetype/arphic/uming.ttc";
    if (name == "MSGOTHIC.TTC") return "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
    if (name == "SSERIFE.FON") return "/usr/share/wine/fonts/sserife.fon";
    return "/nonexistent/" + name;
#endif
}

// One line of the interface in each of the five languages with the face file its language uses.
struct LanguageSample {
    int language;
    const char* face;
    const char16_t* text;
};

inline const LanguageSample LANGUAGE_SAMPLES[] = {
    {0, "mingliu.TTC", u"\u7e41\u9ad4\u4e2d\u6587\uff1a\u6b61\u8fce\u4f7f\u7528"},  // traditional Chinese
    {1, "mingliu.TTC", u"\u7b80\u4f53\u4e2d\u6587\uff1a\u6b22\u8fce\u4f7f\u7528"},  // simplified Chinese
    {2, "SSERIFE.FON", u"English: welcome to your avatar"},
    {3, "MSGOTHIC.TTC", u"\u65e5\u672c\u8a9e\uff1a\u30a2\u30d0\u30bf\u30fc\u3078\u3088\u3046\u3053\u305d"},  // Japanese
    {4, "SSERIFE.FON", u"Fran\u00e7ais : bienvenue, \u00e9l\u00e8ve \u00e0 l'\u00e9t\u00e9"},
};
