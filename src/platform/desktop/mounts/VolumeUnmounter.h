#pragma once

#include <chrono>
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
//
// A share whose server no longer answers can neither be unmounted the plain
// way (a program stuck on it holds it busy, the unmount itself may wait on
// the server) nor be left in place. So when the plain unmount fails or takes
// longer than `answerTimeout`, the share is asked for its file-system
// details off the main thread; a share that gives none within
// `answerTimeout` does not answer, and is unmounted lazily (`fusermount3 -u
// -z`, `umount -l`, or GIO's force flag): it leaves the file-system tree at
// once and is let go of for good once nothing uses it. A share that answers
// keeps the plain unmount's error (in use: the user closes what uses it).
//
// Every failure is told to the user once in a notice, in the desktop's
// language, with the reason and what to do.
class VolumeUnmounter {
public:
    // Called on the main thread, never before unmount() has returned: no
    // error once the volume is gone, otherwise why it is not.
    using Completion = std::function<void(std::optional<platform::Error> error)>;
    // The error domain of a failed unmount program; the code is its exit
    // status and the message what it wrote to standard error.
    static constexpr const char* programErrorDomain = "LanterraUnmountErrorDomain";
    static constexpr std::chrono::milliseconds defaultAnswerTimeout{4000};

    // Tells kernel mounts apart by `mounts`, which must outlive this object.
    explicit VolumeUnmounter(MountTableCache& mounts, std::chrono::milliseconds answerTimeout = defaultAnswerTimeout);

    // Unmounts the volume whose mount point is the file URL `mountPoint`.
    void unmount(const platform::Url& mountPoint, Completion completion);

    // The program and arguments that unmount the kernel mount at
    // `mountPoint` of file-system type `fsType`, lazily when `lazy`.
    static std::pair<std::string, std::vector<std::string>> unmountCommand(const std::string& mountPoint,
                                                                            const std::string& fsType,
                                                                            bool lazy = false);

    // Whether notices are shown (tests of the unmounting itself turn them
    // off).
    void setShowsNotices(bool shows) { showsNotices_ = shows; }

private:
    void unmountWithGio(const std::string& mountPoint, Completion completion);
    void unmountWithProgram(const std::string& mountPoint, Completion completion);
    // `completion`, after a notice naming `volume` (a mount point or the
    // share's name) when the eject failed.
    Completion tellingFailures(const std::string& volume, Completion completion) const;

    MountTableCache& mounts_;
    std::chrono::milliseconds answerTimeout_;
    bool showsNotices_ = true;
};

}  // namespace lanterra::desktop
