// The editor's global service client.
#include "editor/net/ServiceClient.h"

ServiceClient g_serviceClient;
