#pragma once

#include <optional>
#include <string>

#include "platform/desktop/mounts/MountInfo.h"

namespace lanterra::desktop {

// The share a kernel mount of a network file system was mounted from, as a
// URL of the protocol it speaks, read from its line of the mount table:
//   cifs, smb3  "//nas/Music" user=alice          smb://alice@nas/Music
//   nfs, nfs4   "nas:/export/media"               nfs://nas/export/media
//   fuse.sshfs  "alice@nas:/srv/files"            sftp://alice@nas/srv/files
// An IPv6 address is bracketed; the path and user are percent-encoded. The
// user of an SMB mount comes from its username= (or user=) option; no other
// option is used, a password least of all. An sshfs path relative to the
// remote home ("nas:" or "nas:docs") gives the server itself (sftp://nas/).
// Nothing for other file systems, or a source of another shape.
std::optional<std::string> kernelMountOrigin(const MountEntry& entry);

}  // namespace lanterra::desktop
