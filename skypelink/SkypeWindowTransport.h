// The Win32 transport of the link: the link thread with its hidden window "SkypeComForTessu",
// the registered messages "SkypeControlAPIDiscover" and "SkypeControlAPIAttach", and
// WM_COPYDATA. Every send has a time-out, so a hung window never stops the caller for good.
#pragma once

#include <memory>

#include "skypelink/SkypeTransport.h"

struct SkypeWindowTimeouts {
    unsigned broadcastMs = 1000;  // the discover broadcast, for each window it reaches
    unsigned commandMs = 5000;    // one WM_COPYDATA command
};

std::unique_ptr<SkypeTransport> CreateSkypeWindowTransport(SkypeWindowTimeouts timeouts = {});
