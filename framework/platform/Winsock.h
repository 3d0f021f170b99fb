// The one project header that brings in the socket API (Winsock 2 headers; the programs ask for
// version 1.1 at start-up). Everything that uses sockets includes this instead of winsock2.h.
#pragma once

#include "framework/platform/Win32.h"

#include <winsock2.h>
#include <ws2tcpip.h>
