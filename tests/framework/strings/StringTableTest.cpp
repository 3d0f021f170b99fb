// The string table: lookups by number and by group in each language, the rules of the
// record reader (last record wins, unknown categories dropped, a U+0000 ends a text),
// damaged files refused whole, and the generated lang.bin and pimloLang.bin.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/strings/StringTable.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The helpers here write string table files into byte vectors, low byte first, and the tests hand
// those bytes to StringTable and read the texts back. PutU16 and PutU32 are the base, PutText and
// PutRecord build on them, and Loaded turns the finished bytes into a table with a language set.
// Later tests take the same lookups to files on disk, found through an environment variable.
void PutU16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// A text is its count of UTF-16 units followed by the units, with no terminator. The count is cut
// to 16 bits, so a string of more than 65535 units would get a count that does not match what
// follows it.
void PutText(Bytes& b, const std::u16string& s) {
    PutU16(b, static_cast<uint16_t>(s.size()));
    for (char16_t c : s) PutU16(b, c);
}
// One record with the five texts given, in the file's field order.
void PutRecord(Bytes& b, uint32_t id, uint32_t category, const std::u16string (&texts)[5]) {
    // The five texts come before the two numbers, so a reader has to walk all five counts before
    // it can know which id and category the record has.
    for (const auto& s : texts) PutText(b, s);
    PutU32(b, id);
    PutU32(b, category);
}
// A record whose text in language i is prefix + the language's digit.
void PutRecord(Bytes& b, uint32_t id, uint32_t category, const std::u16string& prefix) {
    // The digit at the end names the column: with prefix "kept", language 2 must read "kept2". A
    // lookup in the wrong language therefore shows in the failure message.
    const std::u16string texts[5] = {prefix + u"0", prefix + u"1", prefix + u"2", prefix + u"3",
                                     prefix + u"4"};
    PutRecord(b, id, category, texts);
}

StringTable Loaded(const Bytes& bytes, int32_t language = 2) {
    StringTable table;
    // EXPECT and not ASSERT, because the fatal form returns without a value and this function
    // returns a table. After a failed load the caller still gets the table, and its own checks
    // fail too.
    EXPECT_TRUE(table.LoadBytes(bytes.data(), bytes.size())) << table.Error();
    table.SetLanguage(language);
    return table;
}

TEST(StringTable, LastRecordWinsAndCategoriesAreApart) {
    Bytes b;
    PutRecord(b, 450, 0, u"first");
    // The same id and category as the record before, so this one replaces it.
    PutRecord(b, 450, 0, u"second");
    // The same id again in category 1. It must neither replace the category 0 text nor be hidden
    // by it.
    PutRecord(b, 450, 1, u"item");
    // Valid categories run from 0 to 7, so 8 is the first one outside. The load must still
    // succeed, as Loaded expects.
    PutRecord(b, 7, 8, u"dropped");
    const StringTable table = Loaded(b);
    EXPECT_EQ(table.GetString(450), u"second2");
    EXPECT_EQ(table.GetGroupString(0, 450), u"item2") << "group 0 reads category 1";
    EXPECT_EQ(table.GetString(7), u"");
    for (const auto& category : table.categories)
        EXPECT_EQ(category.count(7), 0u) << "category 8 is not kept";
}

TEST(StringTable, GroupsReadTheirCategories) {
    Bytes b;
    // Id 5 goes into all eight categories with a text naming its category, so each lookup tells
    // which one it read: category 3 in language 4 reads "c3-4".
    for (uint32_t category = 0; category < 8; ++category)
        PutRecord(b, 5, category, u"c" + std::u16string(1, static_cast<char16_t>(u'0' + category)) + u"-");
    const StringTable table = Loaded(b, 4);
    // Groups 0 to 6 read categories 1, 2, 3, 6, 7, 5 and 4. The order is not a plain offset, so
    // group 3 reads category 6 and a formula such as group + 1 would fail from there on.
    const char16_t* expected[] = {u"c1-4", u"c2-4", u"c3-4", u"c6-4", u"c7-4", u"c5-4", u"c4-4"};
    for (int group = 0; group < 7; ++group)
        EXPECT_EQ(table.GetGroupString(group, 5), expected[group]) << "group " << group;
    for (int group : {-1, 7, 100}) EXPECT_EQ(table.GetGroupString(group, 5), u"") << "group " << group;
    // Category 0 belongs to no group; GetString is the way to it.
    EXPECT_EQ(table.GetString(5), u"c0-4");
    EXPECT_EQ(table.GetString(6), u"") << "unknown id";
}

TEST(StringTable, LanguageSelectsTheColumnAndOutOfRangeGivesNothing) {
    Bytes b;
    PutRecord(b, 1, 0, u"t");
    // A table built without a language loads its records as usual but answers every lookup with an
    // empty text until SetLanguage is called.
    StringTable editor;
    ASSERT_TRUE(editor.LoadBytes(b.data(), b.size()));
    EXPECT_EQ(editor.GetString(1), u"") << "no language chosen yet";
    for (int32_t language = 0; language < 5; ++language) {
        editor.SetLanguage(language);
        EXPECT_EQ(editor.GetString(1), u"t" + std::u16string(1, static_cast<char16_t>(u'0' + language)));
    }
    // Language 4 is still set from the loop above, so the empty text shows that a bad number is
    // neither ignored nor clamped to the nearest language.
    for (int32_t language : {-1, 5, 1000}) {
        editor.SetLanguage(language);
        EXPECT_EQ(editor.GetString(1), u"") << "language " << language;
    }
    StringTable player(STRING_LANGUAGE_ENGLISH);
    ASSERT_TRUE(player.LoadBytes(b.data(), b.size()));
    EXPECT_EQ(player.GetString(1), u"t2") << "the player's table starts in English";
}

TEST(StringTable, EmptyTextsAndTextsCutAtAZeroUnit) {
    Bytes b;
    // The length 5 is given because a plain literal would end at the zero unit and never put "cd"
    // into the record. The file then holds count 5 and ten bytes of units, though the text read
    // back has two units.
    const std::u16string texts[5] = {u"a", u"", std::u16string(u"ab\0cd", 5), u"d", u"e"};
    PutRecord(b, 9, 0, texts);
    PutRecord(b, 10, 0, u"next");
    StringTable table = Loaded(b, 1);
    EXPECT_EQ(table.GetString(9), u"") << "count 0 in language 1 only";
    table.SetLanguage(0);
    EXPECT_EQ(table.GetString(9), u"a");
    table.SetLanguage(2);
    EXPECT_EQ(table.GetString(9), u"ab") << "the units after U+0000 are read and dropped";
    // If the reader stopped at the zero unit without skipping the other units, it would take "cd"
    // for the next count and this record would be lost.
    EXPECT_EQ(table.GetString(10), u"next2") << "the following record is read in step";
}

TEST(StringTable, DamagedFilesAreRefusedWholeAndKeepTheTable) {
    Bytes good;
    PutRecord(good, 1, 0, u"kept");
    // Language 0 is set once here and holds through all the loads below, so the failed and the
    // good ones alike are read in column 0.
    StringTable table = Loaded(good, 0);

    Bytes two;
    PutRecord(two, 2, 0, u"x");
    PutRecord(two, 3, 0, u"y");
    // Starts at 1 because a cut of 0 is an empty file, which loads. Each text here is 2 units, so
    // a record is 5 * (2 + 4) + 8 = 38 bytes and the two make 76; only the cut at 38 ends between
    // records.
    for (size_t cut = 1; cut < two.size(); ++cut) {
        if (cut == two.size() / 2) continue;  // a whole first record
        // Each cut file in a buffer of its own size, so a read past its end is a read past
        // the allocation, which the sanitizers see.
        const Bytes prefix(two.begin(), two.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(table.LoadBytes(prefix.data(), prefix.size())) << "cut at " << cut;
        EXPECT_NE(table.Error().find("record"), std::string::npos) << table.Error();
        EXPECT_EQ(table.GetString(1), u"kept0") << "cut at " << cut;
        // For cuts from 39 to 75 record 2 is complete in the file, yet it must not appear: nothing
        // is taken over until the whole file has been read.
        EXPECT_EQ(table.GetString(2), u"") << "cut at " << cut;
    }

    const std::u16string longest(STRING_MAX_UNITS, u'w');
    const std::u16string tooLong(STRING_MAX_UNITS + 1, u'w');
    const std::u16string fits[5] = {longest, u"", u"", u"", u""};
    // The text that is too long stands in the fourth column, so the limit is checked for every
    // language and not just for the first or the chosen one.
    const std::u16string over[5] = {u"", u"", u"", tooLong, u""};
    Bytes b;
    PutRecord(b, 4, 0, fits);
    EXPECT_TRUE(table.LoadBytes(b.data(), b.size())) << table.Error();
    EXPECT_EQ(table.GetString(4).size(), STRING_MAX_UNITS);
    // The second record starts where the first ends: 2 + 2 * 2047 bytes for the long text, 4 * 2
    // for the empty ones and 8 for the numbers, 4112 in all. The message counts records from 0, so
    // this is record 1.
    const size_t second = b.size();
    PutRecord(b, 5, 0, over);
    EXPECT_FALSE(table.LoadBytes(b.data(), b.size()));
    EXPECT_EQ(table.Error(),
              "record 1 at byte " + std::to_string(second) + ": a text is longer than 2047 units");
    EXPECT_EQ(table.GetString(4).size(), STRING_MAX_UNITS) << "the earlier load stays";

    // A null pointer is accepted with size 0. The load replaces the earlier texts and does not add
    // to them, so id 4 is gone afterwards.
    EXPECT_TRUE(table.LoadBytes(nullptr, 0)) << "an empty file is a table without texts";
    EXPECT_EQ(table.GetString(4), u"");
}

TEST(StringTable, MissingFileLeavesTheTableAsItWas) {
    Bytes b;
    PutRecord(b, 1, 0, u"kept");
    StringTable table = Loaded(b);
    EXPECT_FALSE(table.Load("no_such_folder\\lang.bin"));
    EXPECT_NE(table.Error().find("cannot open"), std::string::npos) << table.Error();
    EXPECT_EQ(table.GetString(1), u"kept2");
}

// Joins without adding a separator, so the relative path must begin with one. When STAGE_DIR is
// not set the result is empty and the relative part is dropped as well.
std::string StagePath(const char* relative) {
    const char* stage = std::getenv("STAGE_DIR");
    return stage ? std::string(stage) + relative : std::string();
}

TEST(SampleStringTables, InterfaceTextsAndNamesInEveryLanguage) {
    StringTable table;
    ASSERT_TRUE(table.Load(StagePath("\\data\\lang.bin"))) << table.Error();
    const struct {
        uint32_t id;
        const char16_t* texts[5];
    } ui[] = {
        {111, {u"確定", u"确定", u"OK", u"OK", u"OK"}},
        {356, {u"取消", u"取消", u"Cancel", u"キャンセル", u"Annuler"}},
        {478, {u"English", u"English", u"English", u"English", u"English"}},
        {400,
         {u"版本 %.1f（組建 %d）", u"版本 %.1f（构建 %d）", u"Version %.1f (build %d)",
          u"バージョン %.1f（ビルド %d）", u"Version %.1f (build %d)"}},
    };
    for (const auto& c : ui)
        for (int32_t language = 0; language < 5; ++language) {
            table.SetLanguage(language);
            EXPECT_EQ(table.GetString(c.id), c.texts[language])
                << "text " << c.id << " language " << language;
        }
    // The loop above leaves language 4 set, so English has to be chosen again before the group
    // lookups.
    table.SetLanguage(2);
    EXPECT_EQ(table.GetGroupString(2, 1353), u"Stand") << "action names by key";
    EXPECT_EQ(table.GetGroupString(1, 1), u"Flower") << "accessory names by id";
    EXPECT_EQ(table.GetGroupString(0, 100000 + 9000 * 0 + 1), u"Short hair") << "item names";
    EXPECT_EQ(table.GetString(999999), u"");
}

TEST(SampleStringTables, PlayerTableStartsInEnglish) {
    StringTable table(STRING_LANGUAGE_ENGLISH);
    ASSERT_TRUE(table.Load(StagePath("\\data\\pimloLang.bin"))) << table.Error();
    EXPECT_EQ(table.GetString(13), u"Fitting room");
    table.SetLanguage(3);
    EXPECT_EQ(table.GetString(13), u"試着室");
    // Id 111 is in lang.bin, so finding it here would mean that the two files had been mixed up.
    EXPECT_EQ(table.GetString(111), u"") << "the editor's texts are not the player's";
}

}  // namespace
