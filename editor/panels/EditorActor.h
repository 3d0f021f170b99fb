// The editor's avatar as it starts and as every new avatar starts: standing, body colour 4,
// nothing worn, facing the front. Platform-free.
#pragma once

#include <boost/shared_ptr.hpp>

class ActorHost;
class G_Actor;

// A new actor on its own new info, showing the first frame of the standing action.
boost::shared_ptr<G_Actor> NewEditorActor(ActorHost* host);
