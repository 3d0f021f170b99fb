// The editor's global service client.
#include "editor/ServiceClient.h"

ServiceClient g_serviceClient;
