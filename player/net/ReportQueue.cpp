// The reports' background worker.
#include "player/net/ReportQueue.h"

#include <utility>

ReportQueue::ReportQueue(HttpClient& client, size_t capacity)
    : client_(client), worker_(capacity, WhenFull::REFUSE, [this](Report& report) { Send(report); }) {}

bool ReportQueue::Post(std::string url, std::string body) {
    return worker_.Post(Report{std::move(url), std::move(body)});
}

// A report that cannot be sent is simply lost.
void ReportQueue::Send(const Report& report) {
    client_.SetOptions(false, REPORT_TIMEOUT_MS);
    client_.Send(report.url, report.body);
}

bool QueueAdvertiserReport(ReportQueue& queue, const std::string& dataServerUrl, DataServerReport report,
                           const std::u16string& advertiserId) {
    std::string body;
    if (!ReportBody(advertiserId, body)) return false;
    return queue.Post(ReportUrl(dataServerUrl, report), std::move(body));
}
