// A kernel mount of a network file system tells the share it came from, as
// its line of the mount table says it, so Add Mounted Shares can offer it.

#include "platform/desktop/mounts/KernelMountOrigin.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/desktop/mounts/MountInfo.h"

namespace lanterra::desktop {
namespace {

struct OriginCase {
    const char* line;  // after "36 1 0:50 / /mnt/share rw "
    std::optional<std::string> origin;
};

TEST(KernelMountOriginTest, ANetworkMountsLineGivesTheShareItCameFromAndNeverItsPassword) {
    const OriginCase cases[] = {
        // SMB: the user from its username= option, wherever the kernel shows it.
        {"- cifs //nas/Music rw,vers=3.1.1,username=alice,uid=1000", "smb://alice@nas/Music"},
        {"- cifs //nas/Music rw,vers=3.1.1,uid=1000", "smb://nas/Music"},
        {"- smb3 //nas/Music rw,user=bob", "smb://bob@nas/Music"},
        {"- cifs //nas/Music rw,password=hunter2,username=alice", "smb://alice@nas/Music"},
        {"- cifs //nas/Music rw,pass=hunter2,password2=x", "smb://nas/Music"},
        // A folder of the share, and spaces the kernel writes as \040.
        {"- cifs //nas/My\\040Photos/2024\\040Trip rw", "smb://nas/My%20Photos/2024%20Trip"},
        {"- cifs //192.0.2.7/Public rw", "smb://192.0.2.7/Public"},
        {"- cifs //fd00::7/Public rw", "smb://[fd00::7]/Public"},
        // A user name that would change the URL's meaning is encoded.
        {"- cifs //nas/Music rw,username=ali@ce:x", "smb://ali%40ce%3Ax@nas/Music"},
        {"- cifs //nas rw", std::nullopt},
        {"- cifs //nas/ rw", std::nullopt},
        {"- cifs //evil/x#y?z rw", "smb://evil/x%23y%3Fz"},
        {"- cifs //ev/il@host/Share rw", "smb://ev/il%40host/Share"},
        {"- cifs //ev%il/Share rw", std::nullopt},
        // NFS.
        {"- nfs4 nas:/export/media rw,addr=192.0.2.7", "nfs://nas/export/media"},
        {"- nfs nas.example.org:/srv/nfs\\040share rw", "nfs://nas.example.org/srv/nfs%20share"},
        {"- nfs4 [2001:db8::7]:/export rw", "nfs://[2001:db8::7]/export"},
        {"- nfs nas:export rw", std::nullopt},
        // sshfs: a path relative to the remote home is the server itself.
        {"- fuse.sshfs alice@nas:/srv/files rw,user_id=1000", "sftp://alice@nas/srv/files"},
        {"- fuse.sshfs nas:/ rw", "sftp://nas/"},
        {"- fuse.sshfs alice@nas: rw", "sftp://alice@nas/"},
        {"- fuse.sshfs nas:docs rw", "sftp://nas/"},
        {"- fuse.sshfs alice@[fe80::1%25eth0]:/home rw", std::nullopt},
        {"- fuse.sshfs alice@[2001:db8::9]:/home/alice rw", "sftp://alice@[2001:db8::9]/home/alice"},
        {"- fuse.sshfs nas rw", std::nullopt},
        // Not a share of a protocol Lanterra mounts.
        {"- ext4 /dev/sda1 rw", std::nullopt},
        {"- fuse.gvfsd-fuse gvfsd-fuse rw", std::nullopt},
        {"- fuse.rclone remote:bucket rw", std::nullopt},
        {"- 9p host:/share rw", std::nullopt},
    };
    for (const auto& [line, origin] : cases) {
        SCOPED_TRACE(line);
        const auto entries = parseMountInfo(std::string("36 1 0:50 / /mnt/share rw ") + line + "\n");
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(kernelMountOrigin(entries.front()), origin);
    }
}

}  // namespace
}  // namespace lanterra::desktop
