// The player's link on the Win32 transport.
#include "player/link/PlayerSkypeLink.h"
#include "skypelink/SkypeWindowTransport.h"

PlayerSkypeLink::PlayerSkypeLink() : PlayerSkypeLink(CreateSkypeWindowTransport()) {}
