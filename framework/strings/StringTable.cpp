// StringTable: the record reader of lang.bin and the lookups by number and by group.
#include "framework/strings/StringTable.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

// No string table comes near this; a bigger file is taken for something else.
constexpr size_t MAX_FILE_BYTES = 64u << 20;

// Group g of GetGroupString reads category GROUP_CATEGORIES[g].
constexpr uint32_t GROUP_CATEGORIES[] = {1, 2, 3, 6, 7, 5, 4};

// Reads the records of a string table over an explicit length.
class RecordReader {
public:
    // Null data counts as zero bytes, so such a reader is at its end at once.
    RecordReader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    // Equality is enough because each read checks the remaining bytes before it moves pos_. For
    // the same reason size_ - pos_ cannot wrap below zero.
    bool AtEnd() const { return pos_ == size_; }
    size_t Position() const { return pos_; }

    // Low byte first: the bytes 34 12 give 0x1234. A failed read changes neither v nor the
    // position.
    bool U16(uint16_t& v) {
        if (size_ - pos_ < 2) return false;
        v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool U32(uint32_t& v) {
        if (size_ - pos_ < 4) return false;
        // Each byte is widened to 32 unsigned bits before its shift; as a plain int, a high byte
        // shifted by 24 would run into the sign bit.
        v = static_cast<uint32_t>(data_[pos_]) | (static_cast<uint32_t>(data_[pos_ + 1]) << 8) |
            (static_cast<uint32_t>(data_[pos_ + 2]) << 16) | (static_cast<uint32_t>(data_[pos_ + 3]) << 24);
        pos_ += 4;
        return true;
    }
    // count units; the text ends at the first U+0000, the rest of the units are dropped.
    bool Text(size_t count, std::u16string& text) {
        // Halving the remainder avoids an overflow that doubling count could cause. Five bytes
        // left hold two whole units.
        if ((size_ - pos_) / 2 < count) return false;
        text.clear();
        bool ended = false;
        // The position moves over all the units even after a zero, so the next field is read from
        // its right place. Four units A, 0, B, C give the text A and move on by 8 bytes.
        for (size_t i = 0; i < count; ++i, pos_ += 2) {
            const char16_t unit = static_cast<char16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
            if (unit == 0) ended = true;
            if (!ended) text.push_back(unit);
        }
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

// Record numbers count from 0, and the offset is where the record starts, not where the failing
// field lies.
std::string Damaged(size_t record, size_t offset, const char* what) {
    return "record " + std::to_string(record) + " at byte " + std::to_string(offset) + ": " + what;
}

}  // namespace

bool StringTable::Load(const std::string& path) {
    std::string native = path;
#ifndef _WIN32
    // Paths use the program's backslash separator on every platform.
    for (char& c : native)
        if (c == '\\') c = '/';
#endif
    std::ifstream file(native, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff length = file.tellg();
    file.seekg(0, std::ios::beg);
    // tellg reports a failure as -1, so the sign is tested before the cast to unsigned.
    if (length < 0 || static_cast<uint64_t>(length) > MAX_FILE_BYTES) {
        error = path + ": not a string table (size)";
        return false;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    // An empty file skips the read and loads as a table without records.
    if (!bytes.empty() && !file.read(reinterpret_cast<char*>(bytes.data()), length)) {
        error = "cannot read " + path;
        return false;
    }
    if (!LoadBytes(bytes.data(), bytes.size())) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool StringTable::LoadBytes(const uint8_t* data, size_t size) {
    // Records gather in local maps that replace the members after the last one is read, so damage
    // halfway through leaves the old texts in place.
    std::map<uint32_t, StringRecord> read[STRING_CATEGORY_COUNT];
    RecordReader reader(data, size);
    // A record is five texts, each a 16-bit count followed by its units, then a 32-bit id and a
    // 32-bit category. The smallest one, with five empty texts, takes 5 x 2 + 8 = 18 bytes.
    for (size_t record = 0; !reader.AtEnd(); ++record) {
        const size_t start = reader.Position();
        StringRecord entry;
        for (std::u16string& text : entry.texts) {
            uint16_t count = 0;
            if (!reader.U16(count)) {
                error = Damaged(record, start, "the file ends inside the record");
                return false;
            }
            if (count > STRING_MAX_UNITS) {
                error = Damaged(record, start, "a text is longer than 2047 units");
                return false;
            }
            if (!reader.Text(count, text)) {
                error = Damaged(record, start, "the file ends inside the record");
                return false;
            }
        }
        if (!reader.U32(entry.id) || !reader.U32(entry.category)) {
            error = Damaged(record, start, "the file ends inside the record");
            return false;
        }
        const uint32_t category = entry.category;
        const uint32_t id = entry.id;
        // A category of 8 or more is dropped without an error. An id that occurs again in its
        // category replaces the earlier record.
        if (category < STRING_CATEGORY_COUNT) read[category][id] = std::move(entry);
    }
    for (int c = 0; c < STRING_CATEGORY_COUNT; ++c) categories[c] = std::move(read[c]);
    error.clear();
    return true;
}

// The language is checked at each lookup because SetLanguage stores whatever it is given, and the
// starting value -1 would otherwise index before the array.
std::u16string StringTable::Lookup(uint32_t category, uint32_t id) const {
    if (language < 0 || language >= STRING_LANGUAGE_COUNT || category >= STRING_CATEGORY_COUNT) return {};
    const auto found = categories[category].find(id);
    if (found == categories[category].end()) return {};
    return found->second.texts[language];
}

std::u16string StringTable::GetString(uint32_t id) const {
    return Lookup(0, id);
}

// The group is an index into GROUP_CATEGORIES, not a category itself: group 3 reads category 6.
std::u16string StringTable::GetGroupString(int32_t group, uint32_t id) const {
    if (group < 0 || group >= static_cast<int32_t>(std::size(GROUP_CATEGORIES))) return {};
    return Lookup(GROUP_CATEGORIES[group], id);
}
