// MainApp's construction, create step, fonts, service requests and exit.
#include "editor/app/MainApp.h"

#include <memory>
#include <vector>

#include "avatar/catalogue/Catalogue.h"
#include "avatar/catalogue/ItemImage.h"
#include "editor/app/UpdateHandover.h"
#include "editor/dialogs/MessageDialog.h"
#include "editor/dialogs/TitleFrame.h"
#include "editor/net/LoadMessages.h"
#include "editor/net/NetMessage.h"
#include "editor/net/ServiceClient.h"
#include "editor/net/VersionMessages.h"
#include "editor/options/Options.h"
#include "editor/options/OptionsStore.h"
#include "editor/flows/PublishingPanel.h"
#include "editor/panels/EditorActor.h"
#include "editor/panels/EditorPanel.h"
#include "editor/profile/ProfilePanel.h"
#include "editor/shell/EditorGlobals.h"
#include "editor/shell/EditorTexts.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/render/RenderOps.h"
#include "framework/skin/SkinStore.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/text/LanguageFonts.h"

// Builds the editor, sends its requests to the service and takes everything down again. OnCreate
// loads the program data first, because the fonts depend on the language in the options, and adds
// the title frame and publishing panel after the first avatar. Requests go through SendRequest,
// which connects before it sends; the version reply comes back later as a window message.
// OnLoopEnded releases what the create step built, and OnExit stops the sockets.
MainApp g_mainApp;

namespace {

constexpr uint32_t TEXT_EXIT_QUESTION = 501;
const int32_t BUBBLE_TEXT_SIZES[3] = {11, 12, 13};
constexpr int32_t ACTOR_FONT_SIZE = 12;

// The folder of the running program, without its last backslash.
template <typename Char, typename Get>
std::basic_string<Char> ModuleFolder(Get get) {
    // 32768 characters hold the longest path Windows allows, with its terminating zero.
    std::vector<Char> buffer(32768);
    const DWORD length = get(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    // A path that was cut short returns the full buffer size, and a failed call returns 0; both
    // give an empty folder. Otherwise "C:\Apps\Ostrel\editor.exe" gives "C:\Apps\Ostrel".
    std::basic_string<Char> path(buffer.data(), length < buffer.size() ? length : 0);
    const size_t slash = path.find_last_of(static_cast<Char>('\\'));
    return slash == std::basic_string<Char>::npos ? std::basic_string<Char>() : path.substr(0, slash);
}

// How long the process has run, from its creation time.
int64_t MillisecondsSinceProcessStart() {
    FILETIME created{}, ended{}, kernel{}, user{}, now{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return -1;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) { return (static_cast<int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    // File times count units of 100 ns, 10000 to the millisecond: a difference of 25000000 is 2500
    // ms.
    return (ticks(now) - ticks(created)) / 10000;
}

// Sets the face file of a language; an unknown index leaves it.
void SetLanguageFontFile(Application& app, int32_t language) {
    if (const char16_t* face = FontFileForLanguage(language)) app.SetFontFile(ToWString(face));
}

}  // namespace

std::string ProgramFolder() { return ModuleFolder<char>(GetModuleFileNameA); }
std::wstring ProgramFolderW() { return ModuleFolder<wchar_t>(GetModuleFileNameW); }
std::string StringTablePath(const std::string& folder) { return folder + "\\data\\lang.bin"; }

MainApp::MainApp() { SetShell(this); }

MainApp::~MainApp() = default;

void MainApp::OnCreate() {
    LoadProgramData();
    OpenFonts();
    BuildFirstAvatar();
    const Rect whole{0, 0, GetWidth(), GetHeight()};
    AddWidget(nullptr, L"", &whole, false, new TitleFrame());
    AddWidget(nullptr, L"", &whole, false, new PublishingPanel());
    // OnVersionReply reports "up to date" only for a check made by the user, so the check at start
    // stays silent when there is nothing newer.
    versionCheckMode = VERSION_CHECK_AT_START;
    CleanUpAfterUpdate(programDir);
}

void MainApp::LoadProgramData() {
    const std::string folder = ProgramFolder();
    const std::wstring folderW = ProgramFolderW();
    RegisterUrlProtocol(folder);
    programDir = folder;
    programDirW = folderW;
    endpoints = LoadEditorEndpoints();
    if (!g_skinStore.Load(programDir)) throw programDir.c_str();
    if (!InitSockets()) throw "winsock error";
    LoadOptions(programDir);
    strings.Load(StringTablePath(programDir));
    strings.SetLanguage(g_options.language);
    InitImageLock();
    if (!LoadAvatarData(programDir, "avatar.dat", true)) throw programDir.c_str();
    LoadBadgeImages();
    bubbles.LoadBubbleSprites(true);
}

void MainApp::OpenFonts() {
    SetLanguageFontFile(*this, g_options.language);
    for (int32_t size : BUBBLE_TEXT_SIZES) {
        auto font = std::make_unique<ActorTextFont>();
        font->Open(g_renderer, GetFontName(), size);
        // The bubble renderer takes over each font; ReloadFonts passes nullptr for the same sizes
        // to let them go.
        bubbles.SetTextObject(size, std::move(font));
    }
    actorFont.Open(g_renderer, GetFontName(), ACTOR_FONT_SIZE);
}

void MainApp::BuildFirstAvatar() {
    g_actor = NewEditorActor(this);
}

void MainApp::Render() {
    DrawWidgets();
    // Logged once, after the widgets are drawn, so the time covers the whole start up to the first
    // picture.
    if (!firstFrameDrawn) {
        firstFrameDrawn = true;
        DiagnosticsLog::Write("first-frame", {{"ms", MillisecondsSinceProcessStart()}});
    }
}

// The old fonts go back to the cache first, so that the new ones are opened anew.
void MainApp::ReloadFonts() {
    for (int32_t size : BUBBLE_TEXT_SIZES) bubbles.SetTextObject(size, nullptr);
    actorFont.Close();
    OpenFonts();
    // The cast gives null for a missing widget or one of another type, so a panel that is not
    // there is passed over.
    if (auto* panel = dynamic_cast<EditorPanel*>(FindWidget(EDITOR_PANEL_ID))) panel->Relocalise();
    if (auto* profile = dynamic_cast<ProfilePanel*>(FindWidget(PROFILE_PANEL_ID))) profile->PlaceNameBox();
}

bool MainApp::ConnectService() {
    return g_serviceClient.Connect(serviceHost.c_str(), servicePort);
}

bool MainApp::SendNow(const NetMessage& request) {
    DiagnosticsLog::Write("request", {{"type", request.GetType()}, {"bytes", request.GetLength()}});
    return ConnectService() && g_serviceClient.Send(&request);
}

bool MainApp::SendRequest(const NetMessage& request) {
    if (SendNow(request)) return true;
    ShowMessageDialog(TEXT_NO_SERVICE, TEXT_TITLE, MESSAGE_OK, nullptr, 0);
    return false;
}

// The service takes one request at a time, so one asked for meanwhile waits its turn.
bool MainApp::KeptForLater(const PendingRequest& request) {
    const uint32_t waiting = g_serviceClient.WaitingRequestType();
    if (waiting == 0) return false;
    const auto replaced = pendingRequests.Keep(request, waiting);
    if (replaced) {
        DiagnosticsLog::Write("kept", {{"type", request.type}, {"id", request.avatarId}, {"waiting", waiting},
                                       {"replaces", *replaced}});
    } else {
        DiagnosticsLog::Write("kept", {{"type", request.type}, {"id", request.avatarId}, {"waiting", waiting}});
    }
    return true;
}

bool MainApp::KeepWhileServiceBusy(const NetMessage& request) {
    return KeptForLater({request.GetType(), 0, request});
}

void MainApp::RequestVersionInfo() {
    VersionRequest request;
    if (request.Build() && !KeptForLater({NET_VERSION_REQUEST, 0, request})) SendRequest(request);
}

void MainApp::RequestAvatarEdit(int64_t avatarId) {
    LoadRequest request(static_cast<uint64_t>(avatarId));
    if (request.Build() && !KeptForLater({NET_LOAD_REQUEST, avatarId, request})) SendRequest(request);
}

// Called once a reply or failure has been handled. A handler that started a request of its own
// leaves the kept ones for that one's end.
void MainApp::SendPendingRequest() {
    if (pendingRequests.Empty()) return;
    if (handedOver || loopEnded) {
        DiagnosticsLog::Write("kept", {{"dropped", 1}, {"reason", handedOver ? "update" : "exit"}});
        pendingRequests.Clear();
        return;
    }
    if (g_serviceClient.WaitingRequestType() != 0) return;
    const auto next = pendingRequests.TakeNext();
    if (!SendNow(next->built)) EndUnsent(*next);
}

// The service cannot be asked: one message answers this request and every other kept one.
void MainApp::EndUnsent(const PendingRequest& first) {
    bool publish = first.type == NET_PUBLISH_REQUEST;
    while (const auto other = pendingRequests.TakeNext()) publish = publish || other->type == NET_PUBLISH_REQUEST;
    if (publish) {
        Application::WindowProc(window, MSG_PUBLISH_REPLY, 0, 0);
    } else {
        ShowMessageDialog(TEXT_NO_SERVICE, TEXT_TITLE, MESSAGE_OK, nullptr, 0);
    }
}

// One exit question at a time: asked again (the title frame's close button stays live over
// dialogs, and the tray menu), the open one comes to the front.
void MainApp::AskToQuit() {
    if (MessageDialog* open = FindMessageDialog(frameWidget, EXIT_QUESTION_VALUE)) {
        BringToFront(open);
        DiagnosticsLog::Write("front", {{"text", TEXT_EXIT_QUESTION}});
        return;
    }
    ShowMessageDialog(TEXT_EXIT_QUESTION, TEXT_TITLE, MESSAGE_OK_CANCEL, frameWidget, EXIT_QUESTION_VALUE);
    quitPending = 1;
}

void MainApp::AskNewAvatar() {
    if (auto* panel = dynamic_cast<EditorPanel*>(FindWidget(EDITOR_PANEL_ID))) panel->AskNewAvatar();
}

// Threads first, then what draws, while the renderer still exists.
void MainApp::OnLoopEnded() {
    loopEnded = true;
    g_skypeLink.Disconnect();
    g_serviceClient.Close();
    RemoveTrayIcon();
    DeleteWidgets();
    RemoveWidget(frameWidget);
    g_actor.reset();
    bubbles.Release();
    actorFont.Close();
    RenderDeleteTexture(&BadgeImageB.texture);
    g_skinStore.ClearCache();
}

// Counterpart of InitSockets in LoadProgramData; it is kept out of OnLoopEnded, where the service
// client is still being closed.
void MainApp::OnExit() { StopSockets(); }
