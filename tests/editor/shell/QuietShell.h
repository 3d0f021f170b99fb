// A shell for tests and benchmarks of the editor's panels and dialogs: texts, folders and
// endpoints of its own that the test fills, application-wide actions that do nothing, and no
// service. The test's application adds MainWindow.
#pragma once

#include <cstdint>
#include <string>

#include "editor/shell/EditorShell.h"

class QuietShell : public EditorShell {
public:
    StringTable& Strings() override { return strings; }
    const std::string& ProgramDir() const override { return folder; }
    const std::wstring& ProgramDirW() const override { return folderW; }
    const EditorEndpoints& Endpoints() const override { return endpoints; }
    std::wstring& PhotoPath() override { return photoPath; }
    bool ConnectService() override { return false; }
    bool KeepWhileServiceBusy(const NetMessage&) override { return false; }
    void AskToQuit() override {}
    void HideToTray() override {}
    void ReloadFonts() override {}
    void RequestVersionInfo() override {}
    void RequestAvatarEdit(int64_t) override {}
    void AskNewAvatar() override {}

    StringTable strings;
    std::string folder;
    std::wstring folderW;
    EditorEndpoints endpoints;
    std::wstring photoPath;
};
