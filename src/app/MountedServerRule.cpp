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

// Whether the volume mounted from `mounted` is the share named `share`.
// SMB share names are case-insensitive, and the component that mounted it may
// have changed the case; every other protocol's names are compared exactly.
bool isMountOfShare(const ShareLocation& mounted, const std::string& share) {
    if (mounted.scheme == "smb") return platform::caseInsensitivelyEqual(mounted.shareName, share);
    return mounted.shareName == share;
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

// Whether `mounted` is the location `address` names: the same scheme, host
// and port, and the same path (without regard to case for smb, whose share
// and folder names SMB compares that way).
bool isSameLocation(const ShareLocation& mounted, const ShareLocation& address) {
    if (address.scheme.empty() || mounted.scheme != address.scheme) return false;
    if (address.host.empty() || mounted.host != address.host) return false;
    if (mounted.port != address.port) return false;
    if (address.scheme == "smb") return platform::caseInsensitivelyEqual(mounted.path, address.path);
    return mounted.path == address.path;
}

}  // namespace

ShareLocation ShareLocation::of(const platform::Url& url) {
    ShareLocation location;
    location.scheme = asciiLowercase(url.scheme());
    location.host = asciiLowercase(url.host().value_or(""));
    location.port = portReached(url, location.scheme);
    location.path = url.path();
    while (!location.path.empty() && location.path.back() == '/') location.path.pop_back();
    location.shareName = url.lastPathComponent();
    return location;
}

std::vector<MountedShare> mountedShares(const std::vector<std::string>& volumePaths) {
    auto& files = platform::current().fileManager();
    std::vector<MountedShare> shares;
    shares.reserve(volumePaths.size());
    for (const auto& path : volumePaths) {
        MountedShare share{path, std::nullopt};
        if (auto url = files.volumeURLForRemounting(path)) share.mountedFrom = ShareLocation::of(*url);
        shares.push_back(std::move(share));
    }
    return shares;
}

bool serverCountsAsMounted(std::string_view address, const std::vector<MountedShare>& mounted) {
    const auto url = platform::Url::parse(address);
    if (!url) return false;
    const ShareLocation wanted = ShareLocation::of(*url);
    const std::string& share = wanted.shareName;
    // A volume that knows where it was mounted from is compared by that
    // location, and by its share's name, not by the name of its mount point.
    const bool namesAShare = !share.empty() && share != "/";
    for (const auto& volume : mounted) {
        if (!volume.mountedFrom) continue;
        if (isSameLocation(*volume.mountedFrom, wanted)) return true;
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
