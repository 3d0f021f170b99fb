// The signature check of downloaded installers, against the build's signed samples, the hold
// on a verified file until its process has started, and the version resource read from a held
// file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "framework/platform/Win32.h"
#include "tests/update/SampleInstallers.h"
#include "update/install/FileVersion.h"
#include "update/install/ProgramRun.h"
#include "update/install/VerifiedFile.h"
#include "update/plan/VersionResource.h"

namespace {

using sample_installers::BuildPublisher;

class VerifiedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        publisher_ = BuildPublisher();
        ASSERT_EQ(publisher_.thumbprint.size(), 64u) << "the build's publisher thumbprint";
    }
    std::wstring Sample(const wchar_t* name) const { return sample_installers::Download(name); }

    ExpectedPublisher publisher_;
};

TEST_F(VerifiedFileTest, OnlyTheExpectedPublishersIntactFilePasses) {
    const struct {
        const wchar_t* file;
        bool passes;
        const char* reasonPart;
    } cases[] = {
        {L"signed.exe", true, ""},
        {L"unsigned.exe", false, "no valid signature"},
        {L"tampered.exe", false, "no valid signature"},
        {L"otherkey.exe", false, "not by the expected publisher"},
        {L"othername.exe", false, "not by the expected publisher"},
        {L"absent.exe", false, "cannot open"},
    };
    for (const auto& one : cases) {
        std::string reason;
        // The returned object is a temporary, so each sample is let go again at the end of this
        // statement.
        const bool passed = VerifiedFile::Open(Sample(one.file), publisher_, &reason) != nullptr;
        const std::string name(one.file, one.file + wcslen(one.file));
        EXPECT_EQ(passed, one.passes) << name << ": " << reason;
        EXPECT_NE(reason.find(one.reasonPart), std::string::npos) << name << ": " << reason;
    }
    // With no pinned thumbprint the name alone decides: the other key of the same name passes.
    std::string reason;
    const ExpectedPublisher byName{publisher_.name, ""};
    EXPECT_NE(VerifiedFile::Open(Sample(L"otherkey.exe"), byName, &reason), nullptr) << reason;
    EXPECT_EQ(VerifiedFile::Open(Sample(L"othername.exe"), byName, &reason), nullptr);
}

TEST_F(VerifiedFileTest, SamplesBringTheDataVersionsStampedOnThemReadWhileHeld) {
    const struct {
        const wchar_t* file;
        uint32_t version;
    } cases[] = {{L"signed.exe", 10}, {L"full.exe", 12}, {L"older.exe", 8}};
    for (const auto& one : cases) {
        const std::string name(one.file, one.file + wcslen(one.file));
        std::string reason;
        const std::unique_ptr<VerifiedFile> file = VerifiedFile::Open(Sample(one.file), publisher_, &reason);
        ASSERT_TRUE(file) << name << ": " << reason;
        std::vector<uint8_t> resource;
        ASSERT_TRUE(ReadVersionResource(file->Path(), &resource)) << name;
        uint32_t version = 0;
        EXPECT_TRUE(ReadDataVersion(resource.data(), resource.size(), &version)) << name;
        EXPECT_EQ(version, one.version) << name;
    }
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::vector<uint8_t> resource;
    EXPECT_FALSE(ReadVersionResource(self, &resource)) << "a program without a version resource";
    EXPECT_FALSE(ReadVersionResource(Sample(L"absent.exe"), &resource));
}

TEST_F(VerifiedFileTest, HeldFileCannotBeChangedButCanBeStarted) {
    const std::wstring copy = L"held-installer.exe";
    ASSERT_TRUE(CopyFileW(Sample(L"signed.exe").c_str(), copy.c_str(), FALSE));
    wchar_t full[MAX_PATH];
    GetFullPathNameW(copy.c_str(), MAX_PATH, full, nullptr);
    std::string reason;
    std::unique_ptr<VerifiedFile> file = VerifiedFile::Open(full, publisher_, &reason);
    ASSERT_TRUE(file) << reason;

    // This open grants every kind of sharing itself, so that a refusal points to the handle
    // already held.
    HANDLE writer = CreateFileW(full, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE) << "opened for writing while held";
    if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
    EXPECT_FALSE(DeleteFileW(full)) << "deleted while held";
    EXPECT_FALSE(MoveFileW(full, L"moved.exe")) << "renamed while held";

    wchar_t folder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, folder);
    // The started program appends to its log, and only the first line is read below, so a log left
    // by an earlier run would be mistaken for this one.
    DeleteFileW(L"installed.log");
    bool startedWhileHeld = false;
    struct Context {
        std::unique_ptr<VerifiedFile>* file;
        bool* started;
    } context{&file, &startedWhileHeld};
    unsigned long error = 0;
    auto started = [](void* raw) {
        auto* c = static_cast<Context*>(raw);
        *c->started = *c->file != nullptr;
        // The hold ends inside the callback, before RunAndWait returns, which is what lets the
        // DeleteFileW after the run succeed.
        c->file->reset();
    };
    EXPECT_TRUE(RunAndWait(full, folder, started, &context, &error)) << "error " << error;
    EXPECT_TRUE(startedWhileHeld);
    std::ifstream log("installed.log");
    std::string line;
    EXPECT_TRUE(std::getline(log, line));
    // The line reads name|command line|folder; a Windows file name cannot contain '|', so the
    // first one ends the name.
    EXPECT_EQ(line.substr(0, line.find('|')), "held-installer.exe");
    EXPECT_NE(line.find("|\"" + std::string(full, full + wcslen(full)) + "\"|"), std::string::npos)
        << "quoted full path as the command line: " << line;
    // The stream has to be closed first, or its open handle would keep installed.log from being
    // deleted.
    log.close();
    EXPECT_TRUE(DeleteFileW(full)) << "let go after the start";
    DeleteFileW(L"installed.log");
}

}  // namespace
