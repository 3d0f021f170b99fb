// opt.dat, the language value and the URL scheme as the editor leaves them in the folder and
// the registry.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editor/options/Options.h"
#include "editor/options/OptionsStore.h"
#include "framework/io/RegistryKey.h"

namespace {

// Runs loading, saving and URL registration against a temporary folder and the registry, and reads
// the results back with its own helpers. The fixture starts each test without opt.dat, without the
// language key and with a fresh g_options, and clears all three afterwards. The functions under
// test work on that global object, so a test fills it before saving and resets it before loading,
// to prove that the values come from the file and the registry.
class OptionsStoreTest : public testing::Test {
protected:
    void SetUp() override {
        char base[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, base);
        // GetTempPathA returns a path that ends in a backslash, so the name is appended directly.
        folder = std::string(base) + "options-store-test";
        CreateDirectoryA(folder.c_str(), nullptr);
        DeleteFileA(OptPath().c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, LANGUAGE_KEY);
        g_options = Options();
    }
    void TearDown() override {
        DeleteFileA(OptPath().c_str());
        // A folder can be removed only when empty, so the file has to go first.
        RemoveDirectoryA(folder.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, LANGUAGE_KEY);
        g_options = Options();
    }
    std::string OptPath() const { return folder + "\\opt.dat"; }
    // A missing file gives an empty vector, which differs from any written record.
    std::vector<uint8_t> OptBytes() const {
        std::vector<uint8_t> bytes;
        if (std::FILE* file = std::fopen(OptPath().c_str(), "rb")) {
            // An int, so that a byte 0xFF is not mistaken for EOF.
            int c;
            while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
            std::fclose(file);
        }
        return bytes;
    }
    // The assertion needs a function returning void, and its failure leaves only this helper, not
    // the calling test.
    void SetLanguageText(const char* text) {
        RegistryKey key = RegistryKey::OpenOrCreate(HKEY_LOCAL_MACHINE, LANGUAGE_KEY);
        ASSERT_TRUE(key.SetString("language", text));
    }
    std::string folder;
};

// Failures come back as marker texts, so one comparison tells a missing key from a missing or
// wrongly typed value. The size is written only on success.
std::string StringValue(HKEY root, const char* path, const char* name, DWORD* size = nullptr) {
    char data[512] = {};
    // Keeps the last zero byte out of reach, so data stored without a NUL still ends.
    DWORD bytes = sizeof data - 1;
    DWORD type = 0;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
    const LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &bytes);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ) return "<no value>";
    if (size) *size = bytes;
    return std::string(data);
}

TEST_F(OptionsStoreTest, FirstStartWritesTheEmptyRecord) {
    LoadOptions(folder);
    EXPECT_EQ(OptBytes(), std::vector<uint8_t>(84, 0));
    EXPECT_EQ(g_options.language, 0) << "no language value: traditional Chinese";
    EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, LANGUAGE_KEY, "language"), "<no key>") << "not created by loading";
}

TEST_F(OptionsStoreTest, LanguageValueIsTakenOnlyWhenItIsOneOfTheFive) {
    SetLanguageText("french");
    LoadOptions(folder);
    EXPECT_EQ(g_options.language, 4);
    // g_options is not reset between the loads: the 4 from "french" is what the refused texts must
    // leave in place.
    SetLanguageText("fr");
    LoadOptions(folder);
    EXPECT_EQ(g_options.language, 4) << "\"fr\" leaves it";
    SetLanguageText("a much longer text than the twenty bytes the value may have");
    LoadOptions(folder);
    EXPECT_EQ(g_options.language, 4) << "an overlong value";
}

TEST_F(OptionsStoreTest, SavedLoginAndLanguageReadBack) {
    g_options.remember = 1;
    g_options.SetUserName(u"\u7528\u6237");
    g_options.SetPasswordDigest("5f4dcc3b5aa765d61d8327deb882cf99");
    g_options.language = 4;
    SaveOptions(folder);
    DWORD size = 0;
    EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, LANGUAGE_KEY, "language", &size), "french");
    EXPECT_EQ(size, 7u) << "stored with its NUL";
    EXPECT_EQ(OptBytes().size(), 84u);

    g_options = Options();
    LoadOptions(folder);
    EXPECT_EQ(g_options.remember, 1);
    EXPECT_EQ(g_options.UserName(), u"\u7528\u6237");
    EXPECT_EQ(g_options.PasswordDigest(), "5f4dcc3b5aa765d61d8327deb882cf99");
    EXPECT_EQ(g_options.language, 4);

    g_options.language = 0;
    SaveOptions(folder);
    EXPECT_EQ(StringValue(HKEY_LOCAL_MACHINE, LANGUAGE_KEY, "language"), "tw");
}

// The identity of the file at a path (its volume and index), or zeros when it cannot be opened.
std::pair<DWORD, uint64_t> FileIdentity(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {0, 0};
    BY_HANDLE_FILE_INFORMATION info{};
    GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return {info.dwVolumeSerialNumber, (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

// Saving puts a whole new file in place of opt.dat (written beside it, then moved over it), so
// a crash in the middle never leaves a short file; no temporary is left beside it.
TEST_F(OptionsStoreTest, SavingReplacesTheFileInsteadOfRewritingIt) {
    g_options.remember = 1;
    g_options.SetUserName(u"old");
    SaveOptions(folder);
    const auto before = FileIdentity(OptPath());
    ASSERT_NE(before.second, 0u);
    g_options.SetUserName(u"new name");
    SaveOptions(folder);
    EXPECT_NE(FileIdentity(OptPath()), before) << "the old file was rewritten in place";

    g_options = Options();
    LoadOptions(folder);
    EXPECT_EQ(g_options.UserName(), u"new name");
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary was left: " << found.cFileName;
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

// A save that cannot write (another program holds the file and shares nothing) keeps the file
// as it was.
TEST_F(OptionsStoreTest, AFailedSaveKeepsTheOldFile) {
    g_options.SetUserName(u"kept");
    SaveOptions(folder);
    const std::vector<uint8_t> before = OptBytes();
    HANDLE holder = CreateFileA(OptPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    g_options.SetUserName(u"lost");
    SaveOptions(folder);
    CloseHandle(holder);
    EXPECT_EQ(OptBytes(), before);
}

TEST_F(OptionsStoreTest, UrlSchemeKeys) {
    RegisterUrlProtocol("C:\\P");
    EXPECT_EQ(StringValue(HKEY_CLASSES_ROOT, "Avatar", ""), "URL: Avatar Protocol");
    // Starts at 99 so that the 0 below must come from the query.
    DWORD size = 99;
    EXPECT_EQ(StringValue(HKEY_CLASSES_ROOT, "Avatar", "URL Protocol", &size), "");
    EXPECT_EQ(size, 0u) << "URL Protocol holds no data";
    EXPECT_EQ(StringValue(HKEY_CLASSES_ROOT, "Avatar\\shell\\open\\command", ""), "\"C:\\P\\Ostrel.exe\" \"%1\"");
}

}  // namespace
