// StringTable: texts by number in five languages, read from lang.bin (the editor) or
// pimloLang.bin (the player). Category 0 holds the interface texts; categories 1 to 7 hold
// names the editor asks for by group (items, accessories, actions and the like).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

constexpr int STRING_LANGUAGE_COUNT =
    5;  // 0 trad. Chinese, 1 simpl. Chinese, 2 English, 3 Japanese, 4 French
constexpr int STRING_CATEGORY_COUNT = 8;
constexpr int32_t STRING_LANGUAGE_NONE = -1;
constexpr int32_t STRING_LANGUAGE_ENGLISH = 2;
// The longest text a record may hold, in UTF-16 code units.
constexpr size_t STRING_MAX_UNITS = 2047;

struct StringRecord {
    std::u16string texts[STRING_LANGUAGE_COUNT];
    uint32_t id = 0;
    uint32_t category = 0;
};

class StringTable {
public:
    // The editor's table starts with no language chosen; the player's starts in English.
    explicit StringTable(int32_t startLanguage = STRING_LANGUAGE_NONE) : language(startLanguage) {}

    // Reads the file at an 8-bit path. A file that cannot be opened, or one that is damaged
    // (a record cut short, a text longer than STRING_MAX_UNITS), leaves the table as it was
    // and returns false with the reason in Error().
    bool Load(const std::string& path);
    // The same over the bytes of a file already read (the player reads through a wide path).
    bool LoadBytes(const uint8_t* data, size_t size);
    const std::string& Error() const { return error; }

    void SetLanguage(int32_t index) { language = index; }
    // The current language's text of id in category 0; empty for an unknown id or a
    // language outside 0..4.
    std::u16string GetString(uint32_t id) const;
    // Groups 0..6 read categories 1, 2, 3, 6, 7, 5, 4; any other group gives an empty text.
    std::u16string GetGroupString(int32_t group, uint32_t id) const;

    int32_t language;
    std::map<uint32_t, StringRecord> categories[STRING_CATEGORY_COUNT];

private:
    std::u16string Lookup(uint32_t category, uint32_t id) const;
    std::string error;
};
