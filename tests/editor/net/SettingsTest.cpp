// The editor's service endpoint: built-in defaults, overridden by values under its own key.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/net/Settings.h"

namespace {

// Puts the registry key EDITOR_SETTINGS_KEY into known states and compares what the two loaders
// return for each. Both tests work under HKEY_LOCAL_MACHINE, so they need write access there. Each
// deletes its values first, because one left from an earlier run would be taken for a default, and
// deletes them again at the end, while the key itself stays. The loaders are called anew after
// every change, since a returned object is only a snapshot.
TEST(ServiceEndpoint, RegistryValuesOverrideTheDefaults) {
    HKEY editorKey = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, EDITOR_SETTINGS_KEY, &editorKey), ERROR_SUCCESS);
    RegDeleteValueA(editorKey, "ServiceHost");
    RegDeleteValueA(editorKey, "ServicePort");
    ServiceEndpoint endpoint = LoadServiceEndpoint();
    EXPECT_EQ(endpoint.host, DEFAULT_SERVICE_HOST) << "no values";
    EXPECT_EQ(endpoint.port, 1234) << "no values";

    const char host[] = "10.1.2.3";
    const DWORD port = 4567;
    // sizeof host counts the closing NUL, so 9 bytes are stored for the 8 characters, as REG_SZ
    // data expects.
    RegSetValueExA(editorKey, "ServiceHost", 0, REG_SZ, reinterpret_cast<const BYTE*>(host), sizeof host);
    RegSetValueExA(editorKey, "ServicePort", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&port), sizeof port);
    endpoint = LoadServiceEndpoint();
    EXPECT_EQ(endpoint.host, "10.1.2.3");
    EXPECT_EQ(endpoint.port, 4567);
    RegDeleteValueA(editorKey, "ServiceHost");
    RegDeleteValueA(editorKey, "ServicePort");
    RegCloseKey(editorKey);
}

TEST(EditorEndpoints, WebSiteAndApiHostDefaultToLoopbackUnlessTheKeySaysOtherwise) {
    HKEY editorKey = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, EDITOR_SETTINGS_KEY, &editorKey), ERROR_SUCCESS);
    const char* const names[] = {"WebBase", "WebBaseText", "ApiHost"};
    for (const char* name : names) RegDeleteValueA(editorKey, name);
    EditorEndpoints endpoints = LoadEditorEndpoints();
    EXPECT_EQ(endpoints.webBase, "http://127.0.0.1/");
    EXPECT_EQ(endpoints.webBaseText, "127.0.0.1");
    EXPECT_EQ(endpoints.apiHost, "http://127.0.0.1/");

    // Text arrives as a pointer, so its length comes from strlen plus one for the NUL.
    const auto set = [&](const char* name, const char* text) {
        RegSetValueExA(editorKey, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                       static_cast<DWORD>(strlen(text) + 1));
    };
    set("WebBase", "https://example.test/site/");
    set("WebBaseText", "example.test");
    set("ApiHost", "api.example.test");
    endpoints = LoadEditorEndpoints();
    EXPECT_EQ(endpoints.webBase, "https://example.test/site/");
    EXPECT_EQ(endpoints.webBaseText, "example.test");
    EXPECT_EQ(endpoints.apiHost, "api.example.test");

    set("WebBase", "file:///C:/windows/");
    // The value exists and is a proper string, yet the result is the same as for a missing one.
    EXPECT_EQ(LoadEditorEndpoints().webBase, "http://127.0.0.1/") << "a base that is no web address";
    for (const char* name : names) RegDeleteValueA(editorKey, name);
    RegCloseKey(editorKey);
}

}  // namespace
