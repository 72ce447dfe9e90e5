#include "app/MountedServerRule.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/Platform.h"
#include "platform/text/Text.h"

namespace lanterra {

namespace {

std::string_view lastComponent(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string asciiLowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Whether the volume mounted from `mountedShare` is the share named `share`.
// SMB share names are case-insensitive, and the component that mounted it may
// have changed the case; every other protocol's names are compared exactly.
bool isMountOfShare(const platform::Url& mountedShare, const std::string& share) {
    const std::string mountedName = mountedShare.lastPathComponent();
    if (asciiLowercase(mountedShare.scheme()) == "smb") return platform::caseInsensitivelyEqual(mountedName, share);
    return mountedName == share;
}

// The port a URL reaches: the one it names, else its scheme's own.
std::optional<int> portReached(const platform::Url& url, const std::string& scheme) {
    if (auto port = url.port()) return port;
    struct SchemePort {
        const char* scheme;
        int port;
    };
    static constexpr SchemePort ownPorts[] = {{"smb", 445}, {"sftp", 22}, {"ssh", 22},     {"ftp", 21},
                                              {"dav", 80},  {"http", 80}, {"davs", 443},  {"https", 443},
                                              {"afp", 548}, {"nfs", 2049}};
    for (const auto& own : ownPorts)
        if (scheme == own.scheme) return own.port;
    return std::nullopt;
}

// The decoded path without the slashes that end it: "" for a server's root.
std::string pathWithoutTrailingSlashes(const platform::Url& url) {
    std::string path = url.path();
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// Whether `mountedFrom` is the location `address` names: the same scheme,
// host and port, and the same path (without regard to case for smb, whose
// share and folder names SMB compares that way).
bool isSameLocation(const platform::Url& mountedFrom, const platform::Url& address) {
    const std::string scheme = asciiLowercase(address.scheme());
    if (scheme.empty() || asciiLowercase(mountedFrom.scheme()) != scheme) return false;
    const auto host = address.host();
    const auto mountedHost = mountedFrom.host();
    if (!host || !mountedHost || host->empty() || asciiLowercase(*host) != asciiLowercase(*mountedHost)) return false;
    if (portReached(address, scheme) != portReached(mountedFrom, scheme)) return false;
    const std::string path = pathWithoutTrailingSlashes(address);
    const std::string mountedPath = pathWithoutTrailingSlashes(mountedFrom);
    if (scheme == "smb") return platform::caseInsensitivelyEqual(path, mountedPath);
    return path == mountedPath;
}

}  // namespace

std::vector<MountedShare> mountedShares(const std::vector<std::string>& volumePaths) {
    auto& files = platform::current().fileManager();
    std::vector<MountedShare> shares;
    shares.reserve(volumePaths.size());
    for (const auto& path : volumePaths) shares.push_back({path, files.volumeURLForRemounting(path)});
    return shares;
}

bool serverCountsAsMounted(std::string_view address, const std::vector<MountedShare>& mounted) {
    const auto url = platform::Url::parse(address);
    if (!url) return false;
    const std::string share = url->lastPathComponent();
    // A volume that knows where it was mounted from is compared by that
    // location, and by its share's name, not by the name of its mount point.
    const bool namesAShare = !share.empty() && share != "/";
    for (const auto& volume : mounted) {
        if (!volume.mountedFrom) continue;
        if (isSameLocation(*volume.mountedFrom, *url)) return true;
        if (namesAShare && isMountOfShare(*volume.mountedFrom, share)) return true;
    }
    const auto volumesDirectory = platform::current().fileManager().volumesDirectoryPath();
    if (volumesDirectory) {
        const std::string expected = *volumesDirectory + "/" + share;
        return std::any_of(mounted.begin(), mounted.end(),
                           [&](const MountedShare& volume) { return volume.path == expected; });
    }
    // No path after the host names no share.
    if (!namesAShare) return false;
    return std::any_of(mounted.begin(), mounted.end(),
                       [&](const MountedShare& volume) { return lastComponent(volume.path) == share; });
}

bool serverCountsAsMounted(std::string_view address, const std::vector<std::string>& volumePaths) {
    return serverCountsAsMounted(address, mountedShares(volumePaths));
}

}  // namespace lanterra
