// The web site's base and the API host the editor reads from its key: one rule for both, a
// slash added where it is missing, and a refused value replaced by the default and logged.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/shell/EditorEndpoints.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/io/FileAccess.h"

namespace {

class EditorEndpointsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, EDITOR_SETTINGS_KEY, &key), ERROR_SUCCESS);
        Clear();
        std::remove(LOG);
        _putenv_s(DIAGNOSTICS_LOG_VARIABLE, LOG);
    }
    void TearDown() override {
        _putenv_s(DIAGNOSTICS_LOG_VARIABLE, "");
        Clear();
        RegCloseKey(key);
    }
    void Clear() {
        for (const char* name : {"WebBase", "WebBaseText", "ApiHost"}) RegDeleteValueA(key, name);
    }
    void Set(const char* name, const std::string& text) {
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
    }
    static std::string Log() {
        std::vector<uint8_t> bytes;
        ReadFileBytes(LOG, bytes);
        return std::string(bytes.begin(), bytes.end());
    }

    static constexpr const char* LOG = "editor-endpoints-test.log";
    HKEY key = nullptr;
};

TEST_F(EditorEndpointsTest, DefaultToLoopbackUnlessTheKeySaysOtherwise) {
    EditorEndpoints endpoints = LoadEditorEndpoints();
    EXPECT_EQ(endpoints.webBase, "http://127.0.0.1/");
    EXPECT_EQ(endpoints.webBaseText, "127.0.0.1");
    EXPECT_EQ(endpoints.apiHost, "http://127.0.0.1/");

    Set("WebBase", "https://example.test/site/");
    Set("WebBaseText", "example.test");
    Set("ApiHost", "https://api.example.test/");
    endpoints = LoadEditorEndpoints();
    EXPECT_EQ(endpoints.webBase, "https://example.test/site/");
    EXPECT_EQ(endpoints.webBaseText, "example.test");
    EXPECT_EQ(endpoints.apiHost, "https://api.example.test/");
    EXPECT_EQ(Log(), "") << "nothing refused, nothing logged";
}

TEST_F(EditorEndpointsTest, WebBaseAndApiHostFollowOneRule) {
    const struct {
        const char* name;
        std::string value;
        std::string taken;  // empty: refused, the default taken
    } cases[] = {
        {"with its slash", "http://site.test/a/", "http://site.test/a/"},
        {"without its slash", "http://site.test/a", "http://site.test/a/"},
        {"a host without a scheme", "api.example.test", ""},
        {"a file address", "file:///C:/windows/", ""},
        {"a blank", "http://site.test/my site/", ""},
        {"a quote", "http://site.test/\"", ""},
        {"non-ASCII", "http://site.test/\xe9/", ""},
    };
    for (const char* setting : {"WebBase", "ApiHost"}) {
        for (const auto& c : cases) {
            Clear();
            std::remove(LOG);
            Set(setting, c.value);
            const EditorEndpoints endpoints = LoadEditorEndpoints();
            const std::string& got = std::strcmp(setting, "WebBase") == 0 ? endpoints.webBase : endpoints.apiHost;
            const std::string fallback = std::strcmp(setting, "WebBase") == 0 ? DEFAULT_WEB_BASE : DEFAULT_API_HOST;
            EXPECT_EQ(got, c.taken.empty() ? fallback : c.taken) << setting << ": " << c.name;
            const std::string log = Log();
            if (c.taken.empty()) {
                EXPECT_NE(log.find(std::string("setting name=") + setting + " refused="), std::string::npos)
                    << setting << ": " << c.name << ": " << log;
                EXPECT_NE(log.find("taken=" + fallback), std::string::npos) << setting << ": " << c.name << ": " << log;
            } else {
                EXPECT_EQ(log, "") << setting << ": " << c.name;
            }
        }
    }
}

}  // namespace
