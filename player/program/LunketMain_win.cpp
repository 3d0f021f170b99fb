// Lunket, the player: the entry point.
#include "player/window/PlayerProgram_win.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
    try {
        PlayerProgram program(instance);
        return program.Run(commandLine, show);
    } catch (...) {
        return 0;
    }
}
