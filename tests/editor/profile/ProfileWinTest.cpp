// The profile panel's Win32 helpers under Wine: the snapshot file and its preview texture, and
// the hand-over with its broadcast heard by a window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/profile/HandOver.h"
#include "editor/profile/PhotoSnapshot.h"
#include "framework/io/FileAccess.h"
#include "framework/platform/Win32.h"
#include "framework/strings/AnsiConversion.h"
#include "tests/avatar/actor/ActorTestKit.h"

namespace {

// A fresh folder below the working folder.
std::wstring CaseFolder(const std::wstring& name) {
    // CreateDirectoryW makes one level at a time, so the parent comes first. Both results are
    // ignored because the folders may exist from an earlier run.
    CreateDirectoryW(L"profile_cases", nullptr);
    const std::wstring folder = L"profile_cases\\" + name;
    CreateDirectoryW(folder.c_str(), nullptr);
    // Only files inside these two subfolders are deleted. The subfolders themselves stay, so a
    // test that needs one gone has to remove it.
    for (const wchar_t* sub : {L"\\photo", L"\\Pimlo"}) {
        std::vector<std::u16string> names;
        ListFolderW(ToU16String(folder + sub), names);
        for (const auto& n : names)
            if (n != u"." && n != u"..") DeleteFileAtW(ToU16String(folder + sub + L"\\") + n);
    }
    return folder;
}

TEST(ProfileSnapshot, SavesA96By96BitmapAndNamesItOnlyOnceWritten) {
    actortest::FakeClock clock;
    actortest::RecordingHost host;
    actortest::RecordingRenderer renderer;
    std::unique_ptr<G_Actor> actor = actortest::MakeActor(&host, clock);
    const std::wstring folder = CaseFolder(L"snapshot");

    std::wstring photoPath;
    uint32_t preview = 0;
    ASSERT_TRUE(SavePhoto(*actor, SnapshotPose(), folder, photoPath, preview));
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // file name is left open.
    EXPECT_EQ(photoPath.rfind(folder + L"\\photo\\tessu_", 0), 0u) << WideToAnsi(photoPath.c_str());
    EXPECT_NE(preview, 0u);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytesW(ToU16String(photoPath), bytes));
    // 54 bytes are the 14-byte file header and the 40-byte info header of a bitmap. The reads
    // below go up to byte 25 and rely on this check.
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // Bitmap header numbers are little-endian: the bytes 96, 0, 0, 0 give 96.
    auto u32 = [&bytes](size_t at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    EXPECT_EQ(u32(18), 96u);
    // Width is at offset 18 and height at 22. A positive height means rows stored bottom-up; a
    // top-down file would hold a negative one and fail here.
    EXPECT_EQ(u32(22), 96u);

    // A chat entry's pose says its text; the old preview texture goes.
    SnapshotPose saying;
    saying.actionKey = actortest::ACT_WAVE;
    saying.say = true;
    saying.text = u"hi";
    // SavePhoto overwrites preview through its reference, so the old id is kept here to look for
    // afterwards.
    const uint32_t before = preview;
    ASSERT_TRUE(SavePhoto(*actor, saying, folder, photoPath, preview));
    EXPECT_EQ(actor->PlayedKey(), actortest::ACT_WAVE);
    const auto& deleted = actortest::RecordingRenderer::TexturesDeleted();
    // The old id may stand anywhere in the list, so other deletions do not disturb the check.
    EXPECT_NE(std::find(deleted.begin(), deleted.end(), before), deleted.end());
}

TEST(ProfileSnapshot, AFolderThatCannotBeMadeLeavesThePathAsItWas) {
    actortest::FakeClock clock;
    actortest::RecordingHost host;
    actortest::RecordingRenderer renderer;
    std::unique_ptr<G_Actor> actor = actortest::MakeActor(&host, clock);
    const std::wstring folder = CaseFolder(L"blocked");
    // This works only on an empty folder, which CaseFolder has seen to. On a first run there may
    // be no folder, and the failed call does not matter.
    RemoveDirectoryW((folder + L"\\photo").c_str());
    ASSERT_TRUE(ReplaceFileContents(ToU16String(folder + L"\\photo"), {1}));  // a file where the folder goes

    std::wstring photoPath = L"earlier";
    uint32_t preview = 0;
    EXPECT_FALSE(SavePhoto(*actor, SnapshotPose(), folder, photoPath, preview));
    EXPECT_EQ(photoPath, L"earlier");
    // CaseFolder clears the contents of a photo folder, not a file of that name, so the test
    // removes its own.
    DeleteFileW((folder + L"\\photo").c_str());
}

// A top-level window that counts the update broadcast.
struct UpdateListener {
    // The message id is fetched before the window exists because Procedure compares against it.
    // The count is reset last, so nothing heard by an earlier listener or during creation is
    // included.
    UpdateListener() {
        message = RegisterWindowMessageA(PLAYER_UPDATE_MESSAGE);
        WNDCLASSA type{};
        type.lpfnWndProc = Procedure;
        type.hInstance = GetModuleHandleA(nullptr);
        type.lpszClassName = "ProfileTestListener";
        // The second listener in a process finds the class already registered. That call fails
        // without harm, as the class still points to the same Procedure.
        RegisterClassA(&type);
        // Without a parent this is a top-level window, which a broadcast reaches even while it is
        // hidden. A message-only window would not receive it.
        window = CreateWindowExA(0, type.lpszClassName, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 type.hInstance, nullptr);
        heard = 0;
    }
    ~UpdateListener() { DestroyWindow(window); }
    // Windows calls this without an object, which is why message and heard are static and shared
    // by all listeners.
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
        // Registration returns 0 on failure, and 0 is also WM_NULL. The second test keeps such
        // messages from being counted.
        if (msg == message && msg != 0) ++heard;
        return DefWindowProcA(hwnd, msg, wParam, lParam);
    }
    HWND window;
    static UINT message;
    static int heard;
};
UINT UpdateListener::message = 0;
int UpdateListener::heard = 0;

TEST(ProfileHandOver, WritesBothFilesAndTellsThePlayers) {
    UpdateListener listener;
    const std::wstring folder = CaseFolder(L"handover");
    HandOverRequest request;
    request.skypeHandle = "tester";
    request.programFolder = ToU16String(folder);
    request.accountName = u"alice";
    ASSERT_TRUE(HandOverToPlayer(request));
    // The test runs no message loop, so the message has to be delivered by the time the call
    // returns. One that was only posted would not be counted yet.
    EXPECT_EQ(UpdateListener::heard, 1);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytesW(ToU16String(folder + L"\\Pimlo\\tester.cfg"), bytes));
    EXPECT_EQ(bytes.size(), 44u);
    EXPECT_TRUE(ReadFileBytesW(ToU16String(folder + L"\\Pimlo\\tester.dat"), bytes));
}

TEST(ProfileHandOver, NoHandleOrAnUnsafeOneWritesAndTellsNothing) {
    UpdateListener listener;
    const std::wstring folder = CaseFolder(L"nohandle");
    // The handle becomes a file name, as tester.cfg shows. An empty one names nothing, one climbs
    // out of the folder, and COM1 is a reserved device name.
    for (const char* handle : {"", "..\\..\\escaped", "COM1"}) {
        HandOverRequest request;
        request.skypeHandle = handle;
        request.programFolder = ToU16String(folder);
        EXPECT_FALSE(HandOverToPlayer(request)) << handle;
    }
    EXPECT_EQ(UpdateListener::heard, 0);
    std::vector<std::u16string> names;
    ListFolderW(ToU16String(folder + L"\\Pimlo"), names);
    // CaseFolder emptied this folder beforehand, so a third entry could only come from the calls
    // above. An empty list passes too.
    EXPECT_LE(names.size(), 2u);  // . and ..
}

}  // namespace
