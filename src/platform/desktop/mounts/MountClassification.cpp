#include "platform/desktop/mounts/MountClassification.h"

#include <algorithm>
#include <iterator>

namespace lanterra::desktop {

namespace {

// The file systems that reach shares on other machines. This is the one list
// that decides which kernel mounts are network volumes:
//   SMB/CIFS ........ cifs, smb3, smbfs
//   NFS ............. nfs, nfs4
//   AFP ............. afpfs, fuse.afpfs (afpfs-ng)
//   SSH ............. fuse.sshfs, sshfs
//   WebDAV .......... davfs, fuse.davfs, fuse.davfs2
//   cloud/remote .... fuse.rclone, fuse.s3fs, fuse.curlftpfs
//   cluster ......... ceph, fuse.ceph, fuse.glusterfs, glusterfs, afs, ncpfs
//   9p .............. 9p (host shares of virtual machines and WSL)
// GVfs shares (smb://, sftp://, dav:// opened from a file manager) are not
// kernel mounts of their own; they come from GIO's volume monitor.
constexpr std::string_view networkTypes[] = {
    "cifs",      "smb3",           "smbfs",      "nfs",        "nfs4",
    "afpfs",     "fuse.afpfs",     "fuse.sshfs", "sshfs",      "davfs",
    "fuse.davfs", "fuse.davfs2",   "fuse.rclone", "fuse.s3fs", "fuse.curlftpfs",
    "ceph",      "fuse.ceph",      "glusterfs",  "fuse.glusterfs", "afs",
    "ncpfs",     "9p",
};

// The URI schemes of GVfs mounts that are shares on other machines. This is
// the one list that decides which GVfs mounts are network volumes:
//   SMB ............. smb
//   SSH ............. sftp, ssh (GVfs's sftp backend answers both)
//   FTP ............. ftp, ftps
//   WebDAV .......... dav, davs
//   AFP, NFS ........ afp, nfs
// Everything else GVfs mounts (mtp and gphoto2 devices, afc for iOS,
// archive, admin, recent, trash, computer, cloud accounts) is not a share
// and shows as a local volume.
constexpr std::string_view networkGvfsSchemes[] = {
    "smb", "sftp", "ssh", "ftp", "ftps", "dav", "davs", "afp", "nfs",
};

// Kernel, virtual and system file systems that are never a volume a user
// would pick: their mounts are hidden wherever they are.
constexpr std::string_view systemTypes[] = {
    "proc",       "sysfs",      "tmpfs",       "devtmpfs",        "devpts",
    "cgroup",     "cgroup2",    "securityfs",  "debugfs",         "tracefs",
    "configfs",   "fusectl",    "pstore",      "bpf",             "mqueue",
    "hugetlbfs",  "autofs",     "binfmt_misc", "efivarfs",        "rpc_pipefs",
    "nsfs",       "overlay",    "squashfs",    "ramfs",           "selinuxfs",
    "nfsd",       gvfsFuseType, "fuse.portal", "fuse.lxcfs",      "fuse.snapfuse",
};

// Directories whose mounts belong to the system. /run/media is where
// removable disks are mounted for the user, so it is not among them.
constexpr std::string_view systemDirectories[] = {
    "/proc", "/sys", "/dev", "/run", "/snap", "/boot",
};

template <std::size_t N>
bool contains(const std::string_view (&list)[N], std::string_view value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

bool isUnderSystemDirectory(std::string_view mountPoint) {
    if (isAtOrBelow(mountPoint, "/run/media")) return false;
    return std::any_of(std::begin(systemDirectories), std::end(systemDirectories),
                       [&](std::string_view directory) { return isAtOrBelow(mountPoint, directory); });
}

}  // namespace

bool isAtOrBelow(std::string_view path, std::string_view directory) {
    if (directory.empty() || !path.starts_with(directory)) return false;
    return path.size() == directory.size() || directory.back() == '/' ||
           path[directory.size()] == '/';
}

bool isNetworkFileSystem(std::string_view fsType) { return contains(networkTypes, fsType); }

bool isNetworkGvfsScheme(std::string_view scheme) { return contains(networkGvfsSchemes, scheme); }

std::string gvfsSchemeOfMountName(std::string_view name) {
    const auto colon = name.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    const std::string_view backend = name.substr(0, colon);
    // Backends whose name is not their scheme: a share and the browsing of
    // a server's shares.
    if (backend == "smb-share" || backend == "smb-server") return "smb";
    if (backend == "afp-volume" || backend == "afp-server") return "afp";
    return std::string(backend);
}

bool isNetworkGvfsMountName(std::string_view name) { return isNetworkGvfsScheme(gvfsSchemeOfMountName(name)); }

MountKind classifyMount(const MountEntry& entry) {
    // A share stays visible wherever it is mounted.
    if (isNetworkFileSystem(entry.fsType)) return MountKind::network;
    if (contains(systemTypes, entry.fsType)) return MountKind::hidden;
    if (isUnderSystemDirectory(entry.mountPoint)) return MountKind::hidden;
    return MountKind::local;
}

}  // namespace lanterra::desktop
