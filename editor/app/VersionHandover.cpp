// The version reply's registry values and the update hand-over decision.
#include "editor/app/VersionHandover.h"

#include "editor/options/Options.h"
#include "editor/shell/WebAddress.h"

// Turns the version reply into a plan without acting on it: the news part is settled whatever the
// version, the updater part only when the service has a newer one.
VersionHandover PlanVersionHandover(int32_t newestVersion, std::string_view updaterArgument,
                                    std::string_view newsAddress, int32_t language) {
    VersionHandover plan;
    plan.newestVersion = newestVersion;
    const std::string news = std::string(newsAddress) + "?v=1.0&ln=" + NewsLanguageCode(language);
    // size() leaves out the NUL, so the comparison is strict: 499 characters fit into the 500
    // bytes, 500 do not.
    if (IsWebAddress(newsAddress) && news.size() < NEWS_VALUE_BYTES) {
        plan.writeNews = true;
        plan.news = news;
    }
    plan.newer = newestVersion > EDITOR_VERSION_NUMBER;
    if (plan.newer) {
        const std::string address = UnquotedWebAddress(updaterArgument, UPDATER_ADDRESS_MAX);
        if (!address.empty()) {
            plan.startUpdater = true;
            plan.updaterParameters = QuotedArgument(address);
        }
    }
    return plan;
}
