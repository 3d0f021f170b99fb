// Numbers of the string-table texts that several parts of the editor show. Platform-free.
#pragma once

#include <cstdint>

constexpr uint32_t TEXT_OK = 111;
constexpr uint32_t TEXT_TITLE = 115;  // the title of the editor's messages
constexpr uint32_t TEXT_CANCEL = 356;
constexpr uint32_t TEXT_NO_SERVICE = 455;  // the service did not answer
constexpr uint32_t TEXT_HAND_OVER_FAILED = 502;
constexpr uint32_t TEXT_YES = 506;
constexpr uint32_t TEXT_NO = 507;
