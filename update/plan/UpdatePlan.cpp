// The updater's decisions.
#include "update/plan/UpdatePlan.h"

#include "framework/strings/AsciiCase.h"

// Stateless rules that turn a version pair into an installer step, and the step into a file name,
// address and status text. InstallerStep also returns 0 when newver is not greater than ver, so
// its result is meaningful only after DecideUpdate has returned UPDATE_AVAILABLE. InstallerAddress
// adds no separator, so the base must bring its own trailing slash.
const char16_t STATUS_RECEIVING[] = u"Receiving data...";
const char16_t STATUS_NEW_DATA[] = u"New data are received!";
const char16_t STATUS_NO_NEW_DATA[] = u"No new data!";
const char16_t STATUS_DOWNLOAD_NEW_FILES[] = u"Download new files!";
const char16_t STATUS_DOWNLOAD_FAILED[] = u"Fail to download!";
const char16_t STATUS_UPDATE_FAILED[] = u"Fail to update!";
const char16_t STATUS_UPDATE_COMPLETED[] = u"Update is completed!";

namespace {

std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace

UpdateState DecideUpdate(uint32_t ver, uint32_t newver) {
    return newver > ver ? UPDATE_AVAILABLE : UPDATE_NOTHING;
}

uint32_t InstallerStep(uint32_t ver, uint32_t newver) {
    // From 9 to 10 gives step 10; from 9 to 12 the difference is 3 and gives 0.
    return newver - ver == 1 ? ver + 1 : 0;
}

uint32_t ExpectedInstallerVersion(uint32_t step, uint32_t newver) {
    return step == 0 ? newver : step;
}

std::string InstallerFileName(uint32_t step) {
    return step == 0 ? "Brimset.exe" : std::to_string(step) + ".exe";
}

std::string InstallerAddress(const std::string& downloadBase, uint32_t step) {
    return downloadBase + InstallerFileName(step);
}

bool IsDownloadBase(const std::string& base) {
    if (base.size() > MAX_DOWNLOAD_BASE) return false;
    const size_t scheme = WebSchemeLength(base);
    if (scheme == 0 || base.size() == scheme || base[scheme] == '/') return false;
    // Unsigned, so that bytes above 0x7F are not negative and caught by the blank test.
    for (unsigned char c : base) {
        if (c <= 0x20 || c == 0x7F || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    }
    return true;
}

std::u16string DownloadingStatus(uint32_t step) {
    return step == 0 ? std::u16string(u"\u6B63\u5728\u4E0B\u8F09\u6587\u4EF6 : Brimset.exe")
                     : u"Downloading file : " + Ascii(InstallerFileName(step));
}

std::u16string UpdatingStatus(uint32_t step) {
    return u"Updating files : " + Ascii(InstallerFileName(step));
}

int ProgressPercent(uint32_t progress, uint32_t progressMax) {
    if (progressMax == 0) return 0;
    // Calculated in double because progress * 100 overflows 32 bits from about 43 million upwards.
    const double percent = static_cast<double>(progress) * 100.0 / static_cast<double>(progressMax);
    return percent >= 100.0 ? 100 : static_cast<int>(percent);
}

int NextAnimationPosition(int position) {
    return position >= 99 || position < 0 ? 0 : position + 1;
}
