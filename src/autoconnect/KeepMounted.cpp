/*
 * Remounts ticked auto-connect servers that are no longer mounted. start() subscribes to three
 * system events: a wake runs remountAll, a network change runs it after a settling wait, and an
 * unmount runs remountGoneWith for the one share that went. Each server's progress lives in
 * servers_, keyed by address. attempt() marks a server mounting and asks the mounts in flight, and
 * finished() then erases it, stops it or hands it to scheduleRetry(). Retries and network checks
 * carry tokens from nextToken_, so a callback whose token no longer matches does nothing. The menu
 * holds and releases servers through userWillEject(), ejectDidFail() and userMounts().
 */
#include "autoconnect/KeepMounted.h"

#include <algorithm>
#include <utility>

#include "app/MountedServerRule.h"
#include "platform/runtime/Platform.h"
#include "platform/values/ServerAddress.h"
#include "servers/ServerStore.h"

namespace lanterra {

namespace {

const std::string kLogPrefix = "Lanterra keep-mounted: ";

void log(const std::string& line) { platform::current().processLog().log(kLogPrefix + line); }

// The share as a log line may name it: without any user information, which
// might hold a password.
std::string shareName(const ServerEntry& server) {
    if (auto address = platform::ServerAddress::from(server.address)) return address->shareUrl().string();
    return "a saved server";
}

// The fraction is truncated, so 300.0 gives "300 s" and 2.9 would give "2 s".
std::string seconds(double delay) { return std::to_string(static_cast<long>(delay)) + " s"; }

}  // namespace

KeepMounted::KeepMounted(MountedVolumes mountedVolumes, std::shared_ptr<MountsInFlight> mountsInFlight)
    : mountedVolumes_(std::move(mountedVolumes)), mountsInFlight_(std::move(mountsInFlight)) {}

// Returns without registering when the platform offers no system events, or when observers are
// already registered, so a second call never doubles them. weakSelf() needs the object to be owned
// by a shared_ptr already, so start() must come after that.
void KeepMounted::start() {
    auto* events = platform::current().systemEvents();
    if (!events || !registrations_.empty()) return;
    registrations_.push_back(events->addDidWakeObserver([weak = weakSelf()] {
        if (auto self = weak.lock()) self->remountAll("the machine woke from sleep");
    }));
    registrations_.push_back(events->addNetworkDidChangeObserver([weak = weakSelf()] {
        if (auto self = weak.lock()) self->networkDidChange();
    }));
    registrations_.push_back(events->addDidUnmountObserver([weak = weakSelf()](const platform::UnmountedVolume& volume) {
        if (auto self = weak.lock()) self->remountGoneWith(volume);
    }));
}

// Asks the store and the volumes afresh on every call, so it reflects shares mounted or unticked
// since the last check.
std::vector<ServerEntry> KeepMounted::tickedServersNotMounted() const {
    return AppDelegate::serversNotMounted(ServerStore::load(), &ServerEntry::autoConnect, mountedVolumes_());
}

bool KeepMounted::leftAlone(const ServerState& state) const { return state.ejected || state.stopped; }

// Runs in two passes: it first prunes servers_ against the current volumes, then starts a mount
// for each ticked, unmounted server that is not held back.
void KeepMounted::remountAll(const std::string& why) {
    const std::vector<AppDelegate::Volume> volumes = mountedVolumes_();
    const std::vector<ServerEntry> notMounted =
        AppDelegate::serversNotMounted(ServerStore::load(), &ServerEntry::autoConnect, volumes);

    // A server mounted now (by anyone) or no longer ticked starts afresh;
    // one whose eject is still under way stays ejected.
    const auto isNotMounted = [&](const std::string& address) {
        return std::any_of(notMounted.begin(), notMounted.end(),
                           [&](const ServerEntry& server) { return server.address == address; });
    };
    const auto stillMountedAt = [&](const std::string& path) {
        return std::any_of(volumes.begin(), volumes.end(),
                           [&](const AppDelegate::Volume& volume) { return volume.url.path() == path; });
    };
    for (auto it = servers_.begin(); it != servers_.end();) {
        const ServerState& state = it->second;
        // Stopped, ejected and failure state survive only for a server still not mounted. A mount
        // under way is kept so finished() finds its entry. An ejected server is also kept while
        // its volume is still at the recorded mount point, because that eject has not completed
        // yet.
        const bool keep = isNotMounted(it->first) || state.mounting || (state.ejected && stillMountedAt(state.ejectedFrom));
        it = keep ? std::next(it) : servers_.erase(it);
    }

    for (const ServerEntry& server : notMounted) {
        // operator[] creates a fresh default state for a server seen here for the first time,
        // which is never left alone and never mounting.
        ServerState& state = servers_[server.address];
        if (leftAlone(state) || state.mounting) continue;
        // Something changed: the back-off starts again from its first wait.
        state.failures = 0;
        attempt(server, why);
    }
}

// Builds a one-share list from the volume that went, so serverCountsAsMounted matches only the
// servers whose share it was. mountedFrom is filled in only when the system reported it.
void KeepMounted::remountGoneWith(const platform::UnmountedVolume& volume) {
    MountedShare gone{volume.path, std::nullopt};
    if (volume.mountedFrom) gone.mountedFrom = ShareLocation::of(*volume.mountedFrom);
    const std::vector<MountedShare> goneShares{gone};

    // Only ticked servers that are still not mounted are considered, so a server whose share is
    // also mounted at another point is skipped.
    for (const ServerEntry& server : tickedServersNotMounted()) {
        if (!serverCountsAsMounted(server.address, goneShares)) continue;
        ServerState& state = servers_[server.address];
        if (leftAlone(state) || state.mounting) continue;
        state.failures = 0;
        attempt(server, "its share went away");
    }
}

// For example, changes at 0, 1 and 2 seconds take tokens 1, 2 and 3 and leave settling_ at 3. The
// checks due at 3 and 4 seconds see a newer token and return, and only the one due at 5 seconds
// runs remountAll. Tokens start at 1, so 0 can mean "none".
void KeepMounted::networkDidChange() {
    // Interfaces come up in bursts of changes: only the last one counts,
    // once the network has been quiet for the settling delay.
    const std::uint64_t token = nextToken_++;
    settling_ = token;
    platform::current().mainQueue().asyncAfter(settlingDelay, [weak = weakSelf(), token] {
        auto self = weak.lock();
        if (!self || self->settling_ != token) return;
        self->settling_ = 0;
        self->remountAll("the network changed");
    });
}

void KeepMounted::attempt(const ServerEntry& server, const std::string& why) {
    ServerState& state = servers_[server.address];
    // A second trigger while a mount is under way would otherwise ask for the same share twice.
    if (state.mounting) return;
    // Clearing the token turns any retry still scheduled into a no-op, because retry() compares
    // tokens.
    state.retry = 0;
    state.mounting = true;
    log("mounting " + shareName(server) + " again (" + why + ")");
    // Only the first failure of a series is shown; the retries are logged.
    const bool showsFailure = state.failures == 0;
    mountsInFlight_->mount(
        server, MountsInFlight::Asker::program,
        [weak = weakSelf(), server](platform::MountOutcome outcome, const std::optional<platform::Url>&) {
            if (auto self = weak.lock()) self->finished(server, outcome);
        },
        showsFailure);
}

// A success erases the server's state entirely. A refused password or a cancelled prompt sets
// stopped, which only userMounts() clears. A plain failure counts up and schedules the next try.
void KeepMounted::finished(const ServerEntry& server, platform::MountOutcome outcome) {
    ServerState& state = servers_[server.address];
    state.mounting = false;
    switch (outcome) {
        case platform::MountOutcome::mounted:
            log(shareName(server) + " is mounted again");
            servers_.erase(server.address);
            return;
        case platform::MountOutcome::credentialsRefused:
            log(shareName(server) + " refused the user name or password; not tried again until it is mounted "
                                    "from the menu");
            state.stopped = true;
            return;
        case platform::MountOutcome::cancelled:
            log("mounting " + shareName(server) + " was cancelled; not tried again until it is mounted from the menu");
            state.stopped = true;
            return;
        case platform::MountOutcome::failed:
            ++state.failures;
            scheduleRetry(server);
            return;
    }
}

void KeepMounted::scheduleRetry(const ServerEntry& server) {
    ServerState& state = servers_[server.address];
    constexpr int lastDelay = static_cast<int>(std::size(retryDelays)) - 1;
    // failures is at least 1 here, because finished() increments it first. One failure waits 5 s,
    // two wait 15 s, three wait 60 s, and four or more wait 300 s through the clamp to the last
    // entry.
    const double delay = retryDelays[std::min(state.failures - 1, lastDelay)];
    const std::uint64_t token = nextToken_++;
    // Storing the newest token makes any earlier scheduled retry for this server ignore itself.
    state.retry = token;
    log(shareName(server) + " could not be mounted; next try in " + seconds(delay));
    platform::current().mainQueue().asyncAfter(delay, [weak = weakSelf(), address = server.address, token] {
        if (auto self = weak.lock()) self->retry(address, token);
    });
}

void KeepMounted::retry(const std::string& address, std::uint64_t token) {
    const auto found = servers_.find(address);
    // Another try has been made since, or the server is left alone now.
    if (found == servers_.end() || found->second.retry != token) return;
    found->second.retry = 0;
    // An eject or a stop that came after the retry was scheduled holds it back, as does a mount
    // already started by another trigger.
    if (leftAlone(found->second) || found->second.mounting) return;
    for (const ServerEntry& server : tickedServersNotMounted()) {
        if (server.address == address) {
            attempt(server, "retry");
            return;
        }
    }
    // Mounted meanwhile, or no longer ticked or saved.
    servers_.erase(found);
}

void KeepMounted::userWillEject(const platform::Url& volumeURL) {
    const std::string path = volumeURL.path();
    // The shares are read while the volume is still mounted, before the eject removes it.
    const std::vector<MountedShare> ejected = mountedShares({path});
    // Every saved ticked server whose share is this volume is marked, mounted or not. A mount
    // under way is not cancelled, but a pending retry is voided by clearing its token.
    for (const ServerEntry& server : ServerStore::load()) {
        if (!server.autoConnect || !serverCountsAsMounted(server.address, ejected)) continue;
        ServerState& state = servers_[server.address];
        state.ejected = true;
        state.ejectedFrom = path;
        state.retry = 0;
    }
}

// This only lifts the hold on servers recorded with this mount point. No mount starts here; the
// next trigger decides.
void KeepMounted::ejectDidFail(const platform::Url& volumeURL) {
    const std::string path = volumeURL.path();
    for (auto& [address, state] : servers_) {
        if (state.ejected && state.ejectedFrom == path) {
            state.ejected = false;
            state.ejectedFrom.clear();
        }
    }
}

// The user's choice lifts every hold and resets the back-off, so a later failure is shown again.
// If a mount is already under way, the user's request joins it and no new attempt starts.
void KeepMounted::userMounts(const ServerEntry& server) {
    if (!server.autoConnect) return;
    ServerState& state = servers_[server.address];
    state.ejected = false;
    state.ejectedFrom.clear();
    state.stopped = false;
    state.failures = 0;
    if (state.mounting) return;
    attempt(server, "chosen in the menu");
}

// A held server reports false even while its last mount finishes.
bool KeepMounted::isWaitingToComeBack(const std::string& address) const {
    const auto found = servers_.find(address);
    if (found == servers_.end()) return false;
    const ServerState& state = found->second;
    return !leftAlone(state) && (state.mounting || state.retry != 0);
}

}  // namespace lanterra
