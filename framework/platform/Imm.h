// The input-method API (link imm32), which needs the Windows types of Win32.h first.
#pragma once

#include "framework/platform/Win32.h"
// clang-format off
#include <imm.h>
// clang-format on
