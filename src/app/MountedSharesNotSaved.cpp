/*
 * Turns mounted network volumes that no saved favourite already matches into new favourites. For
 * each volume path the file manager is asked for the URL it was mounted from; entryFor turns that
 * URL into the address a favourite would be saved under. The same location is checked against
 * every saved server by serverCountsAsMounted, one volume at a time. When two volumes give one
 * address, the first volume's entry is kept.
 */
#include "app/MountedSharesNotSaved.h"

#include <algorithm>
#include <optional>

#include "app/MountedServerRule.h"
#include "platform/runtime/Platform.h"
#include "platform/values/ServerAddress.h"

namespace lanterra {

namespace {

// The address a share mounted from `url` is saved under: no user
// information, and no slash after a share's name ("smb://nas/Music"); a
// server's root keeps its one slash ("sftp://nas/").
std::optional<ServerEntry> entryFor(const platform::Url& url) {
    const auto address = platform::ServerAddress::from(url.string());
    if (!address) return std::nullopt;
    const platform::Url& share = address->shareUrl();
    std::string text = share.string();
    // Drops only the single slash a share's directory URL ends in; the root path "/" keeps its
    // slash.
    if (share.hasDirectoryPath() && share.path() != "/") text.pop_back();
    return ServerEntry{std::move(text), address->user().value_or(std::string()), true, false};
}

bool isSaved(const std::vector<ServerEntry>& saved, const MountedShare& share) {
    return std::any_of(saved.begin(), saved.end(), [&](const ServerEntry& server) {
        // Each saved address is tested against this one volume alone, reusing the location already
        // read instead of asking the file manager again.
        return serverCountsAsMounted(server.address, std::vector<MountedShare>{share});
    });
}

}  // namespace

std::vector<ServerEntry> mountedSharesNotSaved(const std::vector<ServerEntry>& saved,
                                               const std::vector<std::string>& volumePaths) {
    auto& files = platform::current().fileManager();
    std::vector<ServerEntry> found;
    for (const auto& path : volumePaths) {
        const auto url = files.volumeURLForRemounting(path);
        if (!url) continue;
        auto entry = entryFor(*url);
        if (!entry || isSaved(saved, MountedShare{path, ShareLocation::of(*url)})) continue;
        const bool listedAlready = std::any_of(found.begin(), found.end(), [&](const ServerEntry& other) {
            return other.address == entry->address;
        });
        if (!listedAlready) found.push_back(std::move(*entry));
    }
    return found;
}

}  // namespace lanterra
