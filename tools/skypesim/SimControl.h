// The simulator's control protocol: one request line, one answer ("ok ..." or "error ..."),
// some answers followed by a counted block of lines. See README.md for the requests.
#pragma once

#include <string>
#include <vector>

#include "tools/skypesim/SimWorld.h"

// What only the Win32 side can do.
class SimHost {
public:
    virtual void Die() = 0;       // the API window goes; nothing answers any more
    virtual bool ComeBack() = 0;  // a new API window, announced with status 0x8001
    virtual void Quit() = 0;      // ends the simulator after this answer
    virtual void HangNextCommand(unsigned ms) = 0;
    virtual bool IsAlive() const = 0;

protected:
    ~SimHost() = default;
};

class SimControl {
public:
    SimControl(SimWorld& world, SimHost& host) : world_(world), host_(host) {}
    // Runs one request line; the answer has no final line feed.
    std::string Execute(const std::string& line);

private:
    std::string ExecuteUser(const std::vector<std::string>& words);
    std::string ExecuteNotify(const std::vector<std::string>& words);

    SimWorld& world_;
    SimHost& host_;
};

// A request's words: separated by blanks; '...' quotes a word, in which \\, \', \n and \xNN
// stand for a backslash, a quote, a line feed and any byte. False on an unfinished quote.
bool SplitControlLine(const std::string& line, std::vector<std::string>& words);
// Bytes as one printable ASCII word-free text: \\ for a backslash, \xNN for anything below
// 0x21, above 0x7E, or a quote.
std::string EscapeBytes(const std::string& bytes);
