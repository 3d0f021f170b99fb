// The feed download through WinINet: no cache, no cookies, no user interface, time-outs on
// connecting and receiving, and the status code looked at before the body is taken.
#include "news/FeedDownload.h"

#include "framework/platform/ScopedHandle.h"
#include "framework/platform/Win32.h"

#include <wininet.h>

namespace {

// Fetches one address over WinINet and collects the reply body in memory. DownloadFeed opens a
// session, sets its time-outs, opens the address, checks the status and then appends blocks until
// the body ends, leaving at the first failure with a reason in *error. Both handles sit in
// InternetHandle locals, so each way out closes what was opened, the request before its session.
constexpr DWORD TIMEOUT_MS = 15000;

using InternetHandle = ScopedHandle<HINTERNET, &InternetCloseHandle>;

}  // namespace

bool DownloadFeed(const std::string& address, size_t maxBytes, std::string* body, std::string* error) {
    body->clear();
    InternetHandle session(InternetOpenA("News", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session.Get()) {
        *error = "no internet session: error " + std::to_string(GetLastError());
        return false;
    }
    DWORD timeout = TIMEOUT_MS;
    // Set before InternetOpenUrlA, which already connects and sends; the request inherits the
    // session's options.
    InternetSetOptionA(session.Get(), INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionA(session.Get(), INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionA(session.Get(), INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout);
    const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_COOKIES |
                        INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;
    InternetHandle request(InternetOpenUrlA(session.Get(), address.c_str(), nullptr, 0, flags, 0));
    if (!request.Get()) {
        *error = "cannot open " + address + ": error " + std::to_string(GetLastError());
        return false;
    }
    // Stays 0 when the query itself fails, so the message then reports status 0.
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!HttpQueryInfoA(request.Get(), HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                        nullptr) ||
        status != 200) {
        *error = "the feed server answered " + std::to_string(status);
        return false;
    }
    char buffer[8192];
    for (;;) {
        DWORD got = 0;
        if (!InternetReadFile(request.Get(), buffer, sizeof buffer, &got)) {
            *error = "reading the feed failed: error " + std::to_string(GetLastError());
            return false;
        }
        // A successful read of 0 bytes marks the end of the body.
        if (got == 0) return true;
        // Tested before appending: with a limit of 10000 and 8192 bytes held, a block of 1808
        // still fits and one of 1809 is refused.
        if (body->size() + got > maxBytes) {
            *error = "the feed is larger than " + std::to_string(maxBytes) + " bytes";
            body->clear();
            return false;
        }
        body->append(buffer, got);
    }
}
