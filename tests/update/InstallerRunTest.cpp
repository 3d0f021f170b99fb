// The verified installer is what runs: its file stays held from the signature check until its
// process exists, so another program put in its place at the last moment never starts. The
// start is the real one, with an attempt to swap the file made just before it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "framework/platform/Win32.h"
#include "tests/update/SampleInstallers.h"
#include "update/dialog/InstallerRuns.h"
#include "update/dialog/UpdaterState.h"

namespace {

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// What the swapping start found when it tried to put another program in the installer's place.
struct SwapAttempt {
    std::wstring other;  // the program to put there
    bool called = false;
    bool replaced = false;
    bool openedForWriting = false;
    bool deleted = false;
} swap;

bool SwappingStart(const std::wstring& program, const std::wstring& folder, void (*started)(void*),
                   void* context, unsigned long* error) {
    swap.called = true;
    swap.replaced = MoveFileExW(swap.other.c_str(), program.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    HANDLE writer =
        CreateFileW(program.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    swap.openedForWriting = writer != INVALID_HANDLE_VALUE;
    if (swap.openedForWriting) CloseHandle(writer);
    swap.deleted = !swap.replaced && DeleteFileW(program.c_str()) != 0;
    return RunAndWait(program, folder, started, context, error);
}

TEST(InstallerRun, NothingTakesTheVerifiedInstallersPlaceBeforeItStarts) {
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    const std::wstring folder = std::wstring(current) + L"\\installer-run";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring installer = folder + L"\\10.exe";
    for (const wchar_t* leftover : {L"\\10.exe", L"\\other.exe", L"\\installed.log", L"\\merged.log"})
        DeleteFileW((folder + leftover).c_str());
    ASSERT_TRUE(CopyFileW(sample_installers::Download(L"signed.exe").c_str(), installer.c_str(), FALSE));
    // Another program that leaves merged.log where it runs.
    swap.other = folder + L"\\other.exe";
    ASSERT_TRUE(
        CopyFileW(sample_installers::StandIn(L"merge_standin.exe").c_str(), swap.other.c_str(), FALSE));

    std::string reason;
    std::unique_ptr<VerifiedFile> file =
        VerifiedFile::Open(installer, sample_installers::BuildPublisher(), &reason);
    ASSERT_TRUE(file) << reason;
    UpdaterState state;
    state.programFolder = folder;
    RunInstaller(nullptr, &state, std::move(file), SwappingStart);

    ASSERT_TRUE(swap.called);
    EXPECT_FALSE(swap.replaced) << "another program put in the installer's place";
    EXPECT_FALSE(swap.openedForWriting) << "the installer opened for writing before its start";
    EXPECT_FALSE(swap.deleted) << "the installer deleted before its start";
    EXPECT_FALSE(state.installFailed);
    EXPECT_FALSE(Exists(folder + L"\\merged.log")) << "the other program ran";
    std::ifstream log(Narrow(folder + L"\\installed.log"));
    std::string line;
    ASSERT_TRUE(std::getline(log, line)) << "the verified installer did not run";
    EXPECT_EQ(line.substr(0, line.find('|')), "10.exe");
    log.close();
    EXPECT_TRUE(DeleteFileW(installer.c_str())) << "let go once its process has started";
}

}  // namespace
