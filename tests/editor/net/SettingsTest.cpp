// The editor's service endpoint: built-in defaults, overridden by values under its own key.
#include <gtest/gtest.h>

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

}  // namespace
