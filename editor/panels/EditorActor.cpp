// The editor's new avatar.
#include "editor/panels/EditorActor.h"

#include "avatar/actor/ActorBaseInfo.h"
#include "avatar/actor/G_Actor.h"

// Fills a fresh info with the default action and colour and attaches it before LoadFromInfo, which
// works from it, then shows the first frame of that action.
boost::shared_ptr<G_Actor> NewEditorActor(ActorHost* host) {
    boost::shared_ptr<ActorBaseInfo> info(new ActorBaseInfo());
    info->SetBaseAction(DEFAULT_BASE_ACTION);
    info->SetColourIndex(DEFAULT_COLOUR_INDEX);
    boost::shared_ptr<G_Actor> actor(new G_Actor(host, ActorPolicy::Editor()));
    actor->SetInfo(info);
    actor->LoadFromInfo(true);
    actor->PlayAction(DEFAULT_BASE_ACTION, 0, false);
    return actor;
}
