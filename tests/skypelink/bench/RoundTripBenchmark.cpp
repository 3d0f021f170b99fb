// Prints the time of one command and its reply through the Skype simulator: PING sent with
// SendCommand until the link's thread has handled the PONG. Run it under Wine with the test
// bed's environment and SKYPESIM_EXE naming the simulator.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <vector>

#include "skypelink/SkypeLink.h"
#include "tests/skypelink/Simulator.h"

namespace {

// Counts PONGs on the link's thread while main waits for them; lock_ guards the count between the
// two.
class PongLink : public SkypeLink {
public:
    // Disconnects while lock_, arrived_ and this class's OnCopyData still exist. In the base
    // destructor they would already be gone, and a late reply could still arrive.
    ~PongLink() override { Disconnect(); }
    bool OnCopyData(const SkypeReply& reply) override {
        if (ReplyText(reply) == "PONG") {
            std::lock_guard<std::mutex> hold(lock_);
            ++pongs_;
            arrived_.notify_all();
        }
        return SkypeLink::OnCopyData(reply);
    }
    bool WaitPongs(int count) {
        std::unique_lock<std::mutex> hold(lock_);
        // Waits for a running total, so a PONG that came before the wait began is not missed.
        // After ten seconds without it the result is false.
        return arrived_.wait_for(hold, std::chrono::seconds(10), [&] { return pongs_ >= count; });
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    int pongs_ = 0;
};

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency) {
    // Ticks divided by ticks per second: 50 ticks at 10,000,000 per second are 5 microseconds.
    return double(to.QuadPart - from.QuadPart) * 1e6 / double(frequency.QuadPart);
}

// Takes a copy because it sorts. The samples must not be empty; with 2000 of them the median is
// element 1000 and the 95% value element 1900.
void Print(const char* what, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    double sum = 0;
    for (double s : samples) sum += s;
    std::printf("%-28s median %7.1f us  mean %7.1f us  95%% %7.1f us  (n=%zu)\n", what,
                samples[samples.size() / 2], sum / samples.size(), samples[samples.size() * 95 / 100],
                samples.size());
}

}  // namespace

int main() {
    Simulator sim;
    if (!sim.Start("skypesim-benchmark")) {
        std::fprintf(stderr, "%s\n", sim.Error().c_str());
        return 1;
    }
    // Declared after sim, so it disconnects before the simulator is destroyed.
    PongLink link;
    link.Connect();
    if (!WaitUntil([&] { return !link.GetUserHandle().empty(); })) {
        std::fprintf(stderr, "the link did not attach\n");
        return 1;
    }
    const int rounds = 2000;
    LARGE_INTEGER frequency, start, sent, answered;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> sendOnly, roundTrip;
    // Starts at 1 because WaitPongs expects the total so far, not the index of the round.
    for (int i = 1; i <= rounds; ++i) {
        QueryPerformanceCounter(&start);
        if (!link.SendCommand("PING")) return 1;
        QueryPerformanceCounter(&sent);
        if (!link.WaitPongs(i)) return 1;
        QueryPerformanceCounter(&answered);
        sendOnly.push_back(Microseconds(start, sent, frequency));
        roundTrip.push_back(Microseconds(start, answered, frequency));
    }
    Print("SendCommand (delivery)", sendOnly);
    Print("command and reply", roundTrip);
    return 0;
}
