// The editor's shared objects.
#include "editor/shell/EditorGlobals.h"

boost::shared_ptr<G_Actor> g_actor;
SkypeLink g_skypeLink;
