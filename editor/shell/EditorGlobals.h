// The editor's process-wide objects that panels share: the one avatar being edited and the
// Skype link. Built before the entry point, emptied at exit.
#pragma once

#include <boost/shared_ptr.hpp>

#include "avatar/actor/G_Actor.h"
#include "skypelink/SkypeLink.h"

// The avatar on screen; replaced when a new avatar is started, empty before the first.
extern boost::shared_ptr<G_Actor> g_actor;
extern SkypeLink g_skypeLink;
