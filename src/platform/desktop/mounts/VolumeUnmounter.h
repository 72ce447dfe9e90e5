#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/values/Error.h"
#include "platform/values/Url.h"

namespace lanterra::desktop {

class MountTableCache;

// Unmounts a volume by its mount point without waiting for it: a GVfs mount
// through GIO; a FUSE mount (sshfs and the like) with `fusermount3 -u`; any
// other kernel mount with `umount`, which succeeds for the mounts the system
// lets users unmount. The programs are started directly, never through a
// shell, with the path as an argument of its own.
class VolumeUnmounter {
public:
    // Called on the main thread, never before unmount() has returned: no
    // error once the volume is gone, otherwise why it is not.
    using Completion = std::function<void(std::optional<platform::Error> error)>;
    // The error domain of a failed unmount program; the code is its exit
    // status and the message what it wrote to standard error.
    static constexpr const char* programErrorDomain = "LanterraUnmountErrorDomain";

    // Tells kernel mounts apart by `mounts`, which must outlive this object.
    explicit VolumeUnmounter(MountTableCache& mounts);

    // Unmounts the volume whose mount point is the file URL `mountPoint`.
    void unmount(const platform::Url& mountPoint, Completion completion);

    // The program and arguments that unmount the kernel mount at
    // `mountPoint` of file-system type `fsType`.
    static std::pair<std::string, std::vector<std::string>> unmountCommand(const std::string& mountPoint,
                                                                            const std::string& fsType);

private:
    void runProgram(const std::string& mountPoint, Completion completion);

    MountTableCache& mounts_;
};

}  // namespace lanterra::desktop
