// The browser host's site as the control sees it: the ambient download control that keeps the
// page from running or fetching code, asked for the way the control asks (the client site's
// IDispatch, property get by number), and nothing else answered in its place.
#include <gtest/gtest.h>
#include <idispids.h>
#include <mshtmdid.h>
#include <olectl.h>

#include "framework/platform/ComPtr.h"
#include "update/dialog/BrowserSite.h"

namespace {

// The site's IDispatch, reached from its client site as the control reaches it.
ComPtr<IDispatch> Ambient(BrowserSite* site) {
    IOleClientSite* client = site;
    ComPtr<IDispatch> dispatch;
    // An EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns one. On failure the pointer may come back empty, so both callers check it with
    // ASSERT_TRUE before use.
    EXPECT_EQ(client->QueryInterface(IID_IDispatch, dispatch.ReceiveVoid()), S_OK);
    return dispatch;
}

// Hands result on as it stands, null included, so that a test can see how the site answers a
// caller with nowhere to put the value.
HRESULT Get(IDispatch* dispatch, DISPID member, VARIANT* result, WORD flags = DISPATCH_PROPERTYGET) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    return dispatch->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, &none, result, nullptr, nullptr);
}

TEST(BrowserSite, PageRunsAndDownloadsNoCodeButShowsPictures) {
    BrowserSite site(nullptr);
    const ComPtr<IDispatch> dispatch = Ambient(&site);
    ASSERT_TRUE(dispatch);
    // Some callers cannot tell a property get from a method call and send both flags, 2 | 1 = 3. A
    // site that compared the flags with DISPATCH_PROPERTYGET alone would turn them away.
    for (WORD flags : {WORD(DISPATCH_PROPERTYGET), WORD(DISPATCH_PROPERTYGET | DISPATCH_METHOD)}) {
        VARIANT result;
        VariantInit(&result);
        ASSERT_EQ(Get(dispatch.Get(), DISPID_AMBIENT_DLCONTROL, &result, flags), S_OK) << flags;
        // lVal shares a union with the other value types, so the type must be right before it is
        // read.
        ASSERT_EQ(result.vt, VT_I4) << flags;
        // The whole number is compared, not single bits, so a flag too many, such as one for
        // videos or sounds, fails as well.
        EXPECT_EQ(result.lVal, DLCTL_DLIMAGES | DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA | DLCTL_NO_RUNACTIVEXCTLS |
                                   DLCTL_NO_DLACTIVEXCTLS | DLCTL_NO_BEHAVIORS)
            << "exactly: pictures; no scripts, Java, ActiveX run or download, behaviors";
    }
}

TEST(BrowserSite, OtherAmbientPropertiesAreLeftToTheControl) {
    BrowserSite site(nullptr);
    const ComPtr<IDispatch> dispatch = Ambient(&site);
    ASSERT_TRUE(dispatch);
    const DISPID others[] = {DISPID_AMBIENT_USERMODE,
                             DISPID_AMBIENT_SILENT,
                             DISPID_AMBIENT_OFFLINEIFNOTCONNECTED,
                             DISPID_AMBIENT_USERAGENT,
                             0,
                             12345};
    for (DISPID member : others) {
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(Get(dispatch.Get(), member, &result), DISP_E_MEMBERNOTFOUND) << member;
        // A refused get has to leave the VARIANT as VariantInit set it.
        EXPECT_EQ(result.vt, VT_EMPTY) << member;
    }
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(Get(dispatch.Get(), DISPID_AMBIENT_DLCONTROL, &result, DISPATCH_PROPERTYPUT),
              DISP_E_MEMBERNOTFOUND)
        << "the flags cannot be set";
    EXPECT_EQ(Get(dispatch.Get(), DISPID_AMBIENT_DLCONTROL, nullptr), E_POINTER);
    // Starts away from the expected 0, so the call must have written it.
    UINT count = 9;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 0u);
}

TEST(BrowserSite, OneObjectBehindEveryInterface) {
    BrowserSite site(nullptr);
    IOleClientSite* client = &site;
    ComPtr<IUnknown> fromClient;
    ASSERT_EQ(client->QueryInterface(IID_IUnknown, fromClient.ReceiveVoid()), S_OK);
    const IID interfaces[] = {IID_IDispatch, IID_IOleInPlaceSite, IID_IOleInPlaceFrame, IID_IOleWindow};
    // COM's identity rule: IUnknown, asked for through whichever interface, is one and the same
    // pointer. The interface pointers themselves may differ, so only the IUnknown pointers are
    // compared.
    for (const IID& iid : interfaces) {
        ComPtr<IUnknown> other;
        ASSERT_EQ(client->QueryInterface(iid, other.ReceiveVoid()), S_OK);
        ComPtr<IUnknown> identity;
        ASSERT_EQ(other->QueryInterface(IID_IUnknown, identity.ReceiveVoid()), S_OK);
        EXPECT_EQ(identity.Get(), fromClient.Get());
    }
    ComPtr<IUnknown> none;
    EXPECT_EQ(client->QueryInterface(IID_IOleContainer, none.ReceiveVoid()), E_NOINTERFACE);
}

}  // namespace
