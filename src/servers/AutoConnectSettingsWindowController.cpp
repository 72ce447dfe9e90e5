#include "servers/AutoConnectSettingsWindowController.h"

// The window, its table and its actions are not built yet.
