// The data server's report pages and the web site's outfit lookup: their addresses, bodies
// and time-outs. The bases are the player's settings and end with a slash.
#pragma once

#include <cstdint>
#include <string>

constexpr uint32_t REPORT_TIMEOUT_MS = 1000;
constexpr uint32_t LOOKUP_TIMEOUT_MS = 5000;

enum class DataServerReport {
    KEY_PLAY,         // an advertiser's keyword turned up in a chat
    AD_PLAY,          // the idle rule played the advertiser's action
    PULL_ON_CLOTHES,  // the user's outfit was (re)loaded while an advertiser's outfit is worn
};

// dataServerUrl + "server/key_play.aspx", "server/ad_play.aspx" or "server/pull_on_clothes.aspx".
std::string ReportUrl(const std::string& dataServerUrl, DataServerReport report);
// "cid=" and the advertiser's id text in UTF-8, form-encoded (a decimal id stays as it is).
// False when the id is not well-formed UTF-16.
bool ReportBody(const std::u16string& advertiserId, std::string& body);
// webSiteUrl + "api/PimloDataForZV.aspx?fid=" and the id in decimal.
std::string OutfitLookupUrl(const std::string& webSiteUrl, int32_t outfitId);
// dataServerUrl + "server/ZvXML.aspx".
std::string AdvertiserFeedUrl(const std::string& dataServerUrl);
