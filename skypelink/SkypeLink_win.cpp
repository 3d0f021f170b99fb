// The link as the programs build it: on the Win32 transport.
#include "skypelink/SkypeLink.h"
#include "skypelink/SkypeWindowTransport.h"

SkypeLink::SkypeLink() : SkypeLink(CreateSkypeWindowTransport()) {}
