// BackgroundWorker: one thread that runs posted jobs one at a time, oldest first, so that the
// thread that posts never waits for the network. The player's reports and its outfit lookup
// each have one. Platform-free.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// What a full queue does with a newer job.
enum class WhenFull {
    REFUSE,          // the newer job is dropped
    REPLACE_NEWEST,  // it takes the place of the newest job that waits
};

template <typename Job>
class BackgroundWorker {
public:
    // run is called on the worker for each job; what it throws is dropped with the job. It must
    // stay callable until Stop has returned.
    BackgroundWorker(size_t capacity, WhenFull whenFull, std::function<void(Job&)> run)
        : capacity_(capacity), whenFull_(whenFull), run_(std::move(run)) {
        worker_ = std::thread([this] {
            try {
                Work();
            } catch (...) {
                // Nothing may leave the thread.
            }
        });
    }
    ~BackgroundWorker() { Stop(); }
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Queues a job; false when it was dropped (stopped, or full and refusing). Never waits for
    // a job to run.
    bool Post(Job job) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (stopping_ || capacity_ == 0) return false;
            if (queue_.size() < capacity_) {
                queue_.push_back(std::move(job));
            } else if (whenFull_ == WhenFull::REPLACE_NEWEST) {
                queue_.back() = std::move(job);
            } else {
                return false;
            }
        }
        changed_.notify_all();
        return true;
    }
    // Waits until no job waits or runs, at most the given time; true when idle.
    bool WaitUntilIdle(uint32_t milliseconds) {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::milliseconds(milliseconds),
                                 [this] { return queue_.empty() && !running_; });
    }
    // Ends the worker: a job that runs finishes, the waiting ones are dropped, and nothing is
    // taken any more.
    void Stop() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
            queue_.clear();
        }
        changed_.notify_all();
        if (worker_.joinable()) worker_.join();
    }
    // Whether Stop has begun.
    bool Stopping() {
        std::lock_guard<std::mutex> hold(lock_);
        return stopping_;
    }

private:
    void Work() {
        std::unique_lock<std::mutex> hold(lock_);
        for (;;) {
            changed_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) break;
            Job job = std::move(queue_.front());
            queue_.pop_front();
            running_ = true;
            hold.unlock();
            try {
                run_(job);
            } catch (...) {
            }
            hold.lock();
            running_ = false;
            changed_.notify_all();
        }
        running_ = false;
        changed_.notify_all();
    }

    const size_t capacity_;
    const WhenFull whenFull_;
    const std::function<void(Job&)> run_;
    std::mutex lock_;  // guards everything below
    std::condition_variable changed_;
    std::deque<Job> queue_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once everything above exists
};
