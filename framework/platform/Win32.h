// The one project header that brings in the Windows API. Everything else includes this.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifdef UNICODE
#error "the project calls the W or A form of each function explicitly; build without UNICODE"
#endif

#include <windows.h>

#include <mmsystem.h>  // timeGetTime, the multimedia timer (link winmm)

// The toolkit's widgets have an operation named LoadImage; the Win32 call is always named
// by its A or W form here, so its generic macro is dropped.
#ifdef LoadImage
#undef LoadImage
#endif
