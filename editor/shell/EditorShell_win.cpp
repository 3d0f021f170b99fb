// The process-wide shell and the texts through it.
#include "editor/shell/EditorShell.h"

#include <stdexcept>

#include "framework/strings/AnsiConversion.h"

// Keeps the process-wide shell pointer through which UiText finds its strings; SetShell must run
// first, as Shell() throws while the pointer is null.
uint8_t versionCheckMode = 0;

namespace {
EditorShell* g_shell = nullptr;
}

EditorShell& Shell() {
    if (!g_shell) throw std::logic_error("the editor's shell is not set");
    return *g_shell;
}

// The object stays the caller's and must outlive its use through Shell().
void SetShell(EditorShell* shell) { g_shell = shell; }

std::wstring UiText(uint32_t id) { return ToWString(Shell().Strings().GetString(id)); }
