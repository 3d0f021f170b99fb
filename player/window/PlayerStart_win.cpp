// The player's entry: the command line, the single instance, the main window, the start-up in
// guarded groups, the message loop and the shutdown.
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "avatar/chat/ChatDictionary.h"
#include "framework/io/DiagnosticsLog.h"
#include "framework/strings/Utf8Conversion.h"
#include "framework/text/FontFolder.h"
#include "player/app/CommandLine.h"
#include "player/app/PlayerConstants.h"
#include "player/app/PlayerStartup.h"
#include "player/net/DataServerRequests.h"
#include "player/window/PlayerProgram_win.h"
#include "player/window/PlayerShell_win.h"
#include "player/window/SingleInstance_win.h"
// clang-format off
#include <mmsystem.h>  // needs windows.h first
// clang-format on

namespace {

// Takes the program from its command line to its exit. Run parses the ids and hands them to an
// instance that is already running, or else creates the window, calls PlayerInit, pumps messages
// and shuts down. The constructor has connected the core, the commands and the link work to the
// members by then, so PlayerInit adds the addresses, folders, files and connections. A
// StartupFailure that reaches Run shows its code and the message loop still starts, while a false
// result or another exception ends the program.
constexpr const wchar_t* PLAYER_CLASS = L"Lunket";
constexpr DWORD PLAYER_CLASS_STYLE = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
constexpr DWORD PLAYER_EX_STYLE = WS_EX_LAYERED | WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
constexpr int32_t START_OFFSET = 300;  // from the screen's right and bottom edges
// The size holds until the first Present, which makes the window 256 x 256.
constexpr int32_t START_WIDTH = 300, START_HEIGHT = 380;
// A module path longer than this is refused rather than cut.
constexpr DWORD MODULE_PATH_MAX = 32768;

uint32_t MultimediaMilliseconds() {
    return timeGetTime();
}
uint32_t TickMilliseconds() {
    return GetTickCount();
}

// Text 11 of the string table in each language, for the link's chat menu entry.
std::array<std::string, 5> MenuEntryCaptions(const StringTable& strings) {
    constexpr uint32_t MENU_ENTRY_TEXT = 11;
    std::array<std::string, 5> captions;
    const auto found = strings.categories[0].find(MENU_ENTRY_TEXT);
    if (found == strings.categories[0].end()) return captions;
    for (size_t i = 0; i < captions.size(); ++i) captions[i] = WideToUtf8Lenient(found->second.texts[i]);
    return captions;
}

std::wstring Utf8ToWideW(const char* text) {
    const std::u16string wide = Utf8ToWide(text);
    // Copies unit by unit, which is right because wchar_t is 16 bits wide on Windows.
    return std::wstring(wide.begin(), wide.end());
}

// The folder of a module path: the text before its last backslash.
template <typename Text>
Text FolderOf(const Text& path) {
    const size_t slash = path.find_last_of(static_cast<typename Text::value_type>('\\'));
    // "C:\Apps\Lunket.exe" gives "C:\Apps", without the trailing backslash, since callers add
    // their own. A path without a backslash gives an empty folder, which ReadProgramFolders
    // refuses.
    return slash == Text::npos ? Text() : path.substr(0, slash);
}

}  // namespace

PlayerProgram::PlayerProgram(HINSTANCE instance)
    : instance(instance),
      scene(TickMilliseconds),
      // The lookup's worker tells the window when a lookup has finished; the window applies it.
      lookup(lookupClient,
             [this] {
                 if (!closing) PostMessageW(window, MSG_LOOKUP_DONE, 0, 0);
             }),
      reports(reportClient) {
    PlayerParts parts;
    parts.now = MultimediaMilliseconds;
    parts.state = &state;
    parts.scene = &scene;
    parts.link = &link;
    parts.lookup = &lookup;
    parts.reports = &reports;
    parts.feed = &feed;
    parts.dictionary = &TheChatDictionary();
    parts.openWebPage = [](const std::u16string& argument) {
        StartBrowser(std::wstring(argument.begin(), argument.end()), SW_SHOW);
    };
    parts.onReaction = [](int32_t action, const std::u16string& bubble) {
        DiagnosticsLog::Write("reaction", {{"action", action}, {"bubble", WideToUtf8Lenient(bubble)}});
    };
    core = std::make_unique<PlayerCore>(parts);
    commands = std::make_unique<PlayerCommands>(*core, *this);
    linkWork = std::make_unique<PlayerLinkWork>(*core);
    state.idleSince = MultimediaMilliseconds();
}

PlayerProgram::~PlayerProgram() {
    // Run can return without calling Shutdown, so the flag is set here as well, before link is
    // destroyed and its thread ends.
    closing = true;
}

int PlayerProgram::Run(const char* commandLine, int show) {
    DiagnosticsLog::SetProgram("Lunket");
    const PlayerCommandLine ids = ParsePlayerCommandLine(commandLine ? commandLine : "");
    state.pendingAdvertiserId = ids.advertiserId;
    state.pendingOutfitId = ids.outfitId;

    HWND running = nullptr;
    switch (FindRunningInstance(running)) {
        case InstanceSearch::FOUND:
            DiagnosticsLog::Write("handover", {{"advertiser", ids.advertiserId}, {"outfit", ids.outfitId}});
            // The advertiser wins when both ids are given; with neither, the running instance gets
            // no message.
            if (ids.advertiserId != 0)
                PostMessageW(running, MSG_APPLY_ADVERTISER, 0, ids.advertiserId);
            else if (ids.outfitId != 0)
                PostMessageW(running, MSG_FETCH_OUTFIT, 0, ids.outfitId);
            return 0;
        case InstanceSearch::NOT_FOUND:
            return 0;
        // Only this result goes on to create a window.
        case InstanceSearch::FIRST:
            break;
    }

    if (const char* file = std::getenv(FRAME_FILE_VARIABLE)) frameFile = file;
    if (!CreateMainWindow(show)) return 0;
    try {
        if (!PlayerInit()) {
            Shutdown();
            return 0;
        }
    } catch (const StartupFailure& failure) {
        // There is no return here: the program carries on with what was set up before the failure,
        // and the groups after it have not run.
        ShowBox(std::to_string(failure.code).c_str(), nullptr);
    } catch (...) {
        ShowBox("Error", nullptr);
        Shutdown();
        return 0;
    }
    MessageLoop();
    Shutdown();
    return 0;
}

bool PlayerProgram::CreateMainWindow(int show) {
    WNDCLASSW windowClass = {};
    windowClass.style = PLAYER_CLASS_STYLE;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = PLAYER_CLASS;
    // A failed registration does not end the start by itself; the check of the window below
    // decides.
    if (!RegisterClassW(&windowClass))
        ShowBox("\xE7\xAA\x97\xE4\xBD\x93\xE5\xBB\xBA\xE7\xAB\x8B\xE5\xA4\xB1\xE8\xB4\xA5",
                "\xE5\xA4\xB1\xE8\xB4\xA5");
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // On a 1920 x 1080 screen the corner lands at 1620, 780. The last argument travels in the
    // creation messages, where the static WindowProc can find the object it belongs to.
    window =
        CreateWindowExW(PLAYER_EX_STYLE, PLAYER_CLASS, L"Lunket", WS_POPUP, width - START_OFFSET,
                        height - START_OFFSET, START_WIDTH, START_HEIGHT, nullptr, nullptr, instance, this);
    // Without a window nothing could ever end the message loop.
    if (!window) return false;
    ShowWindow(window, show);
    UpdateWindow(window);
    MarkPlayerWindow(window);
    return true;
}

bool PlayerProgram::ReadProgramFolders() {
    // At 32768 characters the wide buffer alone takes 64 KB, so both live on the heap rather than
    // the stack.
    std::vector<wchar_t> wide(MODULE_PATH_MAX);
    const DWORD wideLength = GetModuleFileNameW(nullptr, wide.data(), MODULE_PATH_MAX);
    std::vector<char> narrow(MODULE_PATH_MAX);
    const DWORD narrowLength = GetModuleFileNameA(nullptr, narrow.data(), MODULE_PATH_MAX);
    // A path that filled the buffer was cut: no folder from it.
    if (wideLength == 0 || wideLength >= MODULE_PATH_MAX || narrowLength == 0 ||
        narrowLength >= MODULE_PATH_MAX)
        return false;
    const std::wstring widePath(wide.data(), wideLength);
    folderWide = FolderOf(std::u16string(widePath.begin(), widePath.end()));
    // The 8-bit folder serves the catalogue loader; the wide one serves the other files and the
    // registered command.
    folder8 = FolderOf(std::string(narrow.data(), narrowLength));
    return !folderWide.empty() && !folder8.empty();
}

bool PlayerProgram::PlayerInit() {
    StartBrowser(L"skype:?chat", SW_HIDE);
    updateMsg = RegisterWindowMessageA(UPDATE_MESSAGE_NAME);
    if (updateMsg == 0) return false;
    versionUpdateMsg = RegisterWindowMessageA(VERSION_UPDATE_MESSAGE_NAME);
    if (versionUpdateMsg == 0) return false;

    settings = LoadPlayerSettings();
    core->SetEndpoints(settings.dataServerUrl, settings.webSiteUrl);
    const std::string feedUrl = AdvertiserFeedUrl(settings.dataServerUrl);
    feed.Load(std::u16string(feedUrl.begin(), feedUrl.end()));

    RunGuarded(101, [&] {
        if (!ReadProgramFolders()) throw StartupFailure{101};
        core->SetProgramFolder(folderWide);
        RegisterUrlProtocol(std::wstring(folderWide.begin(), folderWide.end()));
    });
    bool catalogue = false;
    RunGuarded(1, [&] { catalogue = LoadPlayerCatalogue(folder8); });
    if (!catalogue) return false;
    RunGuarded(2, [&] { StartScene(scene, *core, AnsiFontFilePath(L"mingliu.TTC")); });
    RunGuarded(4, [&] { LoadPlayerFiles(state, folderWide); });
    RunGuarded(5, [&] {
        const bool canShow = output.Create();
        link.SetPlayerWindow(this);
        link.SetMenuEntry(MenuEntryCaptions(state.strings), WideToUtf8(folderWide + u"\\data\\invite.png"));
        link.Connect();
        trayIconAdded = AddTrayIcon(window, instance);
        RegisterHotKey(window, HOTKEY_HIDE, MOD_CONTROL, 'Q');
        SetTimer(window, TIMER_LINK, TIMER_LINK_MS, nullptr);
        SetTimer(window, TIMER_FRAME, TIMER_FRAME_MS, nullptr);
        timersRunning = true;
        // Without its picture the window would stay invisible: the group's box says so, and
        // everything else of the group runs all the same.
        if (!canShow) throw StartupFailure{5};
    });
    return true;
}

void PlayerProgram::MessageLoop() {
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error, so comparing with 0 ends the loop on
    // both; a plain truth test would keep going after an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Threads first (the link, the lookup, then the reports), then the window's pieces. The HTTP
// requests under way end at once, so that no thread waits out a silent server's time-out while
// the window stays on the screen.
void PlayerProgram::Shutdown() {
    closing = true;
    lookupClient.Stop();
    reportClient.Stop();
    if (window) {
        KillTimer(window, TIMER_FRAME);
        KillTimer(window, TIMER_LINK);
        UnregisterHotKey(window, HOTKEY_HIDE);
    }
    timersRunning = false;
    link.Disconnect();
    lookup.Stop();
    reports.Stop();
    scene.ReleaseFont();
    if (trayIconAdded) RemoveTrayIcon(window, instance);
    trayIconAdded = false;
    output.Release();
    if (window && IsWindow(window)) DestroyWindow(window);
    window = nullptr;
}

void PlayerProgram::ShowBox(const char* text, const char* caption) {
    // Logged before the box opens, since MessageBoxW returns only when the user has closed it.
    DiagnosticsLog::Write("dialog", {{"text", text}, {"title", caption ? caption : ""}, {"mode", MB_OK}});
    // The texts are UTF-8; the box shows them through the wide interface.
    const std::wstring wideText = Utf8ToWideW(text);
    const std::wstring wideCaption = caption ? Utf8ToWideW(caption) : std::wstring();
    // A null caption is passed on as null, for which Windows shows its default error title; an
    // empty string would leave the title blank.
    MessageBoxW(nullptr, wideText.c_str(), caption ? wideCaption.c_str() : nullptr, MB_OK);
}
