/*
 * Gives the current workspace as a ShareMounting, or null when the workspace does not implement
 * mounting.
 */
#include "platform/services/ShareMounting.h"

#include "platform/runtime/Platform.h"

namespace lanterra::platform {

ShareMounting* shareMounting() { return dynamic_cast<ShareMounting*>(&current().workspace()); }

}  // namespace lanterra::platform
