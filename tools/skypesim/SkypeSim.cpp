// skypesim: a stand-in for the Skype desktop client on this machine, for tests and local runs.
//   skypesim [--user HANDLE]... [--port N] [--port-file PATH] [--lifetime SECONDS]
// Users default to demo.a and demo.b; programs attach as the first user until told otherwise.
// The control protocol listens on 127.0.0.1 (see README.md).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/skypesim/ControlServer.h"
#include "tools/skypesim/SimApp.h"

namespace {

struct Options {
    std::vector<std::string> users;
    int port = 0;
    std::string portFile;
    unsigned lifetime = 0;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (arg == "--user") {
            options.users.push_back(value);
        } else if (arg == "--port") {
            options.port = std::atoi(value.c_str());
        } else if (arg == "--port-file") {
            options.portFile = value;
        } else if (arg == "--lifetime") {
            options.lifetime = static_cast<unsigned>(std::atoi(value.c_str()));
        } else {
            return false;
        }
    }
    if (options.users.empty()) options.users = {"demo.a", "demo.b"};
    return true;
}

// Under Wine a path may be given the Unix way; it is then on drive Z.
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: skypesim [--user HANDLE]... [--port N] [--port-file PATH] [--lifetime SECONDS]\n");
        return 2;
    }
    // Two simulators on one wineserver would both answer every program.
    HANDLE single = CreateMutexW(nullptr, FALSE, L"skypesim-one-per-wineserver");
    if (single == nullptr || GetLastError() == ERROR_ALREADY_EXISTS) {
        std::fprintf(stderr, "skypesim: another simulator runs already\n");
        return 3;
    }
    WSADATA winsock;
    if (WSAStartup(MAKEWORD(2, 2), &winsock) != 0) return 1;
    static SimApp app;  // outlives the control threads, which end with the process
    for (const std::string& user : options.users) {
        if (!app.World().AddUser(user)) {
            std::fprintf(stderr, "skypesim: bad or repeated user %s\n", user.c_str());
            return 2;
        }
    }
    static ControlServer server;
    const int port = server.Listen(options.port);
    if (port == 0 || !app.Create(options.lifetime) || !server.Start(app.ControlWindow())) {
        std::fprintf(stderr, "skypesim: cannot start (port %d)\n", options.port);
        return 1;
    }
    if (!options.portFile.empty()) {
        const std::string path = WindowsPath(options.portFile);
        const std::string temporary = path + ".tmp";
        if (FILE* file = std::fopen(temporary.c_str(), "w")) {
            std::fprintf(file, "%d\n", port);
            std::fclose(file);
            MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
        }
    }
    std::printf("skypesim: control port %d\n", port);
    std::fflush(stdout);
    const int result = app.Run();
    std::fflush(stdout);
    ExitProcess(static_cast<UINT>(result));
}
