// One background worker that sends the player's reports to the data server in the order they
// were queued, so neither the UI thread nor the Skype link's thread waits for the server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "player/net/BackgroundWorker.h"
#include "player/net/DataServerRequests.h"
#include "player/net/HttpClient.h"

class ReportQueue {
public:
    static constexpr size_t DEFAULT_CAPACITY = 64;

    // From now on only the worker uses client, which must outlive the queue.
    explicit ReportQueue(HttpClient& client, size_t capacity = DEFAULT_CAPACITY);
    ReportQueue(const ReportQueue&) = delete;
    ReportQueue& operator=(const ReportQueue&) = delete;

    // Queues one POST without a reply; false (the report is dropped) when the queue is full
    // or stopped. Never waits for the network.
    bool Post(std::string url, std::string body);
    // Ends the worker: a report being sent finishes within its time-out, the rest are dropped.
    void Stop() { worker_.Stop(); }
    // Whether Stop has begun: the queue then takes nothing and holds nothing.
    bool Stopping() { return worker_.Stopping(); }
    // Waits until nothing is queued or being sent, at most the given time; true when idle.
    bool WaitUntilIdle(uint32_t milliseconds) { return worker_.WaitUntilIdle(milliseconds); }

private:
    struct Report {
        std::string url;
        std::string body;
    };
    void Send(const Report& report);

    HttpClient& client_;
    BackgroundWorker<Report> worker_;  // last: it may run a report once it exists
};

// Queues the report of the given kind for an advertiser (see DataServerRequests.h); false
// when the id cannot be sent or the queue refused it.
bool QueueAdvertiserReport(ReportQueue& queue, const std::string& dataServerUrl, DataServerReport report,
                           const std::u16string& advertiserId);
