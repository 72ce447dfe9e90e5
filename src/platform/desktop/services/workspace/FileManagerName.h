#pragma once

#include <string>

namespace lanterra::desktop {

// The display name of the desktop's default application for folders (the
// MIME type inode/directory), as GIO knows it from the desktop entries and
// the user's choice of default applications ("Files", "Dolphin", "Thunar");
// "File Manager" in the desktop's language when there is none. Reads the
// local desktop entries, never a share.
std::string defaultFileManagerName();

}  // namespace lanterra::desktop
