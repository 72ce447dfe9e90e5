#include "app/MountsInFlight.h"

#include <utility>

#include "platform/runtime/Platform.h"
#include "servers/ServerMountRequest.h"

namespace lanterra {

namespace {

// A share as mounts are told apart: its URL without user information and
// without a final slash ("smb://nas/Share" and "smb://nas/Share/" are one).
std::string shareOf(const platform::ServerAddress& address) {
    std::string share = address.shareUrl().string();
    while (share.size() > 1 && share.back() == '/' && share[share.size() - 2] != '/') share.pop_back();
    return share;
}

// Opens the folder of a share the user mounted in the file manager. Where
// the system does not tell the folder nothing opens: the share shows in the
// menu at its next opening.
void openMountedShare(const std::optional<platform::Url>& folder) {
    if (!folder) return;
    auto& platform = platform::current();
    if (!platform.workspace().openURL(*folder))
        platform.processLog().log("Lanterra open error: the mounted share at " + folder->path() +
                                  " could not be opened");
}

}  // namespace

void MountsInFlight::mount(const ServerEntry& server, Asker asker, Completion completion, bool showsFailure) {
    const auto address = platform::ServerAddress::from(server.address);
    // An address that cannot be mounted ends at once, as failed.
    if (!address) {
        ServerMountRequest::mount(server, std::move(completion), showsFailure);
        return;
    }
    const std::string share = shareOf(*address);
    if (join(share, asker, completion)) return;
    ServerMountRequest::mount(server, start(share, asker, std::move(completion)), showsFailure);
}

void MountsInFlight::mount(const platform::ServerAddress& address, Asker asker, Completion completion) {
    const std::string share = shareOf(address);
    if (join(share, asker, completion)) return;
    Completion whenEnded = start(share, asker, std::move(completion));
    if (auto* mounting = platform::current().shareMounting()) {
        mounting->mountShare(address, std::move(whenEnded));
        return;
    }
    // Nothing mounts shares here: the mount ends as failed, from the main
    // queue as it would have.
    platform::current().mainQueue().async(
        [whenEnded = std::move(whenEnded)] { whenEnded(platform::MountOutcome::failed, std::nullopt); });
}

bool MountsInFlight::join(const std::string& share, Asker asker, Completion& completion) {
    const auto found = flights_.find(share);
    if (found == flights_.end()) return false;
    if (asker == Asker::user) found->second.userWaits = true;
    if (completion) found->second.completions.push_back(std::move(completion));
    return true;
}

MountsInFlight::Completion MountsInFlight::start(const std::string& share, Asker asker, Completion completion) {
    Flight& flight = flights_[share];
    flight.userWaits = asker == Asker::user;
    if (completion) flight.completions.push_back(std::move(completion));
    return [weak = weak_from_this(), share](platform::MountOutcome outcome, const std::optional<platform::Url>& folder) {
        if (auto self = weak.lock()) self->ended(share, outcome, folder);
    };
}

void MountsInFlight::ended(const std::string& share, platform::MountOutcome outcome,
                           const std::optional<platform::Url>& folder) {
    const auto found = flights_.find(share);
    if (found == flights_.end()) return;
    // Gone before anyone hears of it: a completion may ask for the share
    // again, which then starts a new mount.
    const bool userWaits = found->second.userWaits;
    std::vector<Completion> completions = std::move(found->second.completions);
    flights_.erase(found);
    if (userWaits && outcome == platform::MountOutcome::mounted) openMountedShare(folder);
    for (const Completion& completion : completions) completion(outcome, folder);
}

bool MountsInFlight::isMountingForUser(const std::string& serverAddress) const {
    // Asked for every favourite at every opening of the status menu, while
    // nearly always nothing is mounting.
    if (flights_.empty()) return false;
    const auto address = platform::ServerAddress::from(serverAddress);
    if (!address) return false;
    const auto found = flights_.find(shareOf(*address));
    return found != flights_.end() && found->second.userWaits;
}

}  // namespace lanterra
