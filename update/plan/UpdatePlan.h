// The updater's decisions: whether there is new data, which installer brings it, where it is
// downloaded from and saved to, the texts of the status line, and the progress figures.
#pragma once

#include <cstdint>
#include <string>

enum UpdateState {
    UPDATE_CHECKING = 0,   // the check thread has not decided yet
    UPDATE_NOTHING = 1,    // nothing (more) to do
    UPDATE_AVAILABLE = 2,  // new data can be installed
};

// New data when newver is greater than ver.
UpdateState DecideUpdate(uint32_t ver, uint32_t newver);

// The step: ver + 1 (the incremental installer) when newver - ver is 1, otherwise 0 (Brimset).
uint32_t InstallerStep(uint32_t ver, uint32_t newver);

// The data version the installer of a step must bring (its version resource, VersionResource.h):
// the step for an incremental installer, newver, the version announced, for Brimset (step 0).
uint32_t ExpectedInstallerVersion(uint32_t step, uint32_t newver);

// "10.exe" for step 10, "Brimset.exe" for step 0.
std::string InstallerFileName(uint32_t step);
// The download base followed by the installer's file name.
std::string InstallerAddress(const std::string& downloadBase, uint32_t step);

// A download base is an http or https address (scheme in any case) with a host, at most
// MAX_DOWNLOAD_BASE bytes, without blanks, control characters, quotes or backslashes.
constexpr size_t MAX_DOWNLOAD_BASE = 511;
bool IsDownloadBase(const std::string& base);

// The status line while the installer of a step is fetched and while it runs.
std::u16string DownloadingStatus(uint32_t step);
std::u16string UpdatingStatus(uint32_t step);

// progress * 100 / progressMax, truncated, 0 when progressMax is 0, never above 100.
int ProgressPercent(uint32_t progress, uint32_t progressMax);
// The progress animation while an installer runs: one step forward, 0 after 99.
int NextAnimationPosition(int position);

// The fixed texts of the status line.
extern const char16_t STATUS_RECEIVING[];
extern const char16_t STATUS_NEW_DATA[];
extern const char16_t STATUS_NO_NEW_DATA[];
extern const char16_t STATUS_DOWNLOAD_NEW_FILES[];
extern const char16_t STATUS_DOWNLOAD_FAILED[];
extern const char16_t STATUS_UPDATE_FAILED[];
extern const char16_t STATUS_UPDATE_COMPLETED[];
