// The reports' background worker.
#include "player/net/ReportQueue.h"

#include <chrono>
#include <utility>

// Runs a thread that takes reports from a bounded queue and sends them one by one through the
// client. Post, Stop, WaitUntilIdle and the worker share the queue and two flags under lock_, and
// changed_ signals each change. The lock is released during a send, so Post does not wait for the
// network.
ReportQueue::ReportQueue(HttpClient& client, size_t capacity) : client_(client), capacity_(capacity) {
    worker_ = std::thread([this] {
        try {
            Work();
        } catch (...) {
        }
    });
}

ReportQueue::~ReportQueue() {
    Stop();
}

bool ReportQueue::Post(std::string url, std::string body) {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (stopping_ || queue_.size() >= capacity_) return false;
        queue_.push_back(Report{std::move(url), std::move(body)});
    }
    changed_.notify_all();
    return true;
}

void ReportQueue::Stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        queue_.clear();
    }
    changed_.notify_all();
    // After the join the thread is no longer joinable, so the destructor's Stop following an
    // explicit one does nothing here.
    if (worker_.joinable()) worker_.join();
}

bool ReportQueue::Stopping() {
    std::lock_guard<std::mutex> hold(lock_);
    return stopping_;
}

bool ReportQueue::WaitUntilIdle(uint32_t milliseconds) {
    std::unique_lock<std::mutex> hold(lock_);
    // Both conditions are needed: a report being sent has already left queue_.
    return changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                             [this] { return queue_.empty() && !sending_; });
}

void ReportQueue::Work() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) break;
        Report report = std::move(queue_.front());
        queue_.pop_front();
        // Set before the lock is released; otherwise WaitUntilIdle could see an empty queue and
        // report idle with a send about to start.
        sending_ = true;
        hold.unlock();
        // Nothing may leave the thread; a report that cannot be sent is simply lost.
        try {
            client_.SetOptions(false, REPORT_TIMEOUT_MS);
            client_.Send(report.url, report.body);
        } catch (...) {
        }
        hold.lock();
        sending_ = false;
        changed_.notify_all();
    }
    sending_ = false;
    changed_.notify_all();
}

bool QueueAdvertiserReport(ReportQueue& queue, const std::string& dataServerUrl, DataServerReport report,
                           const std::u16string& advertiserId) {
    std::string body;
    if (!ReportBody(advertiserId, body)) return false;
    return queue.Post(ReportUrl(dataServerUrl, report), std::move(body));
}
