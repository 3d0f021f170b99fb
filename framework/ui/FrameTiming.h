// The frame loop's pacing: how long to wait after a frame and in which sleep steps.
#pragma once

#include <cstdint>

constexpr uint32_t DEFAULT_FRAME_PERIOD_MS = 20;
constexpr uint32_t WAIT_STEP_ACTIVE_MS = 1;
constexpr uint32_t WAIT_STEP_INACTIVE_MS = 10;

// The rest of the period after a frame that took elapsed ms (unsigned tick difference).
inline uint32_t FrameWaitTime(uint32_t elapsed, uint32_t period) { return elapsed < period ? period - elapsed : 0; }

// Sleep step while waiting: short while the window is shown, long while minimised or hidden.
inline uint32_t FrameWaitStep(bool active) { return active ? WAIT_STEP_ACTIVE_MS : WAIT_STEP_INACTIVE_MS; }
