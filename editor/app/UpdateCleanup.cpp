// The files of the update clean-up.
#include "editor/app/UpdateCleanup.h"

// Both functions only join names onto the folder and never touch the disk, so a path they return
// may name a file that does not exist.
std::vector<std::string> LeftOverInstallers(const std::string& folder) {
    std::vector<std::string> files;
    for (int number = 1; number <= 9; ++number) files.push_back(folder + "\\" + std::to_string(number) + ".exe");
    files.push_back(folder + "\\Brimset.exe");
    return files;
}

std::vector<PendingReplacement> PendingReplacements(const std::string& folder) {
    return {{folder + "\\Update.up", folder + "\\Update.exe"}, {folder + "\\News.up", folder + "\\News.dll"}};
}
