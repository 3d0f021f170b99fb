// Stands in for the web browser in the test prefix: appends the address it was given,
// one line per start, to the file named by IEXPLORE_RECORD_LOG (default C:\iexplore-record.log).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/platform/Win32.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    char logPath[MAX_PATH] = {};
    if (!GetEnvironmentVariableA("IEXPLORE_RECORD_LOG", logPath, MAX_PATH)) {
        strcpy(logPath, "C:\\iexplore-record.log");
    }
    // Under Wine the variable holds a Unix path; turn it into a Windows one.
    if (logPath[0] == '/') {
        char converted[MAX_PATH] = "Z:";
        strncat(converted, logPath, MAX_PATH - 3);
        for (char* p = converted; *p; ++p) if (*p == '/') *p = '\\';
        strcpy(logPath, converted);
    }
    FILE* log = fopen(logPath, "ab");
    if (!log) return 1;
    fprintf(log, "%s\n", commandLine ? commandLine : "");
    fclose(log);
    return 0;
}
