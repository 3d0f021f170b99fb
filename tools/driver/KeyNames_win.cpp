// The table of key names and the parser of key chords.
#include "tools/driver/KeyNames_win.h"

#include <cctype>

namespace {

// Turns chord text into virtual-key codes and tells which codes need the extended-key flag.
// ParseKeyChord lowercases and splits the text, then KeyOfName looks up each part: first in the
// name table, then as a single character, then as a function key. Parts before the last must pass
// IsModifier. Nothing is kept between calls except the constant table.
struct NamedKey {
    const char* name;
    WORD key;
};

// Names must be lower case here, because ParseKeyChord lowercases its input before the exact
// comparison.
const NamedKey NAMED_KEYS[] = {
    {"ctrl", VK_CONTROL},  {"control", VK_CONTROL}, {"shift", VK_SHIFT},   {"alt", VK_MENU},
    {"win", VK_LWIN},      {"enter", VK_RETURN},    {"return", VK_RETURN}, {"tab", VK_TAB},
    {"esc", VK_ESCAPE},    {"escape", VK_ESCAPE},   {"space", VK_SPACE},   {"backspace", VK_BACK},
    {"delete", VK_DELETE}, {"del", VK_DELETE},      {"insert", VK_INSERT}, {"ins", VK_INSERT},
    {"home", VK_HOME},     {"end", VK_END},         {"pageup", VK_PRIOR},  {"pgup", VK_PRIOR},
    {"pagedown", VK_NEXT}, {"pgdn", VK_NEXT},       {"left", VK_LEFT},     {"right", VK_RIGHT},
    {"up", VK_UP},         {"down", VK_DOWN},       {"apps", VK_APPS},     {"menu", VK_APPS},
    {"plus", VK_OEM_PLUS}, {"minus", VK_OEM_MINUS}, {"pause", VK_PAUSE},   {"printscreen", VK_SNAPSHOT},
};

bool IsModifier(WORD key) {
    return key == VK_CONTROL || key == VK_SHIFT || key == VK_MENU || key == VK_LWIN;
}

bool KeyOfName(const std::string& name, WORD& key) {
    for (const NamedKey& named : NAMED_KEYS) {
        if (name == named.name) {
            key = named.key;
            return true;
        }
    }
    if (name.size() == 1) {
        const char c = name[0];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            // The virtual-key codes of letters and digits equal their upper-case ASCII codes: 's'
            // becomes 0x53.
            key = static_cast<WORD>(std::toupper(static_cast<unsigned char>(c)));
            return true;
        }
        // Other characters depend on the keyboard layout. Only the key code is kept and the shift
        // state is dropped, so a chord has to name shift itself.
        const SHORT scan = VkKeyScanW(static_cast<wchar_t>(c));
        if (scan == -1) return false;
        key = static_cast<WORD>(scan & 0xFF);
        return true;
    }
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
        int number = 0;
        for (size_t i = 1; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
            number = number * 10 + (name[i] - '0');
        }
        if (number < 1 || number > 24) return false;
        // Relies on the function key codes being consecutive: "f12" gives VK_F1 + 11, which is
        // VK_F12. "f0" and "f25" were refused above.
        key = static_cast<WORD>(VK_F1 + number - 1);
        return true;
    }
    return false;
}

}  // namespace

bool ParseKeyChord(const std::string& spec, KeyChord& chord) {
    chord = KeyChord{};
    std::vector<std::string> parts;
    std::string part;
    // Runs one past the end so that the end closes the last part like a separator.
    for (size_t i = 0; i <= spec.size(); ++i) {
        // A '+' right after a separator (or at the start) is the key itself: "ctrl++".
        if (i < spec.size() && (spec[i] != '+' || part.empty())) {
            part += static_cast<char>(std::tolower(static_cast<unsigned char>(spec[i])));
            continue;
        }
        // Reached for an empty spec and for a trailing separator as in "ctrl+".
        if (part.empty()) return false;
        parts.push_back(part);
        part.clear();
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        WORD key = 0;
        if (!KeyOfName(parts[i], key)) return false;
        if (i + 1 == parts.size()) {
            chord.key = key;
        } else {
            // "a+b" fails here, while a modifier in last place, as in "ctrl+shift", is accepted as
            // the key.
            if (!IsModifier(key)) return false;
            chord.modifiers.push_back(key);
        }
    }
    return true;
}

bool IsExtendedKey(WORD key) {
    // Insert, Delete, the paging keys and the arrows share scan codes with the numeric keypad;
    // KeyInput uses this answer to tell them apart.
    switch (key) {
        case VK_INSERT:
        case VK_DELETE:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_LWIN:
        case VK_APPS:
        case VK_SNAPSHOT:
            return true;
        default:
            return false;
    }
}
