#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/MountsInFlight.h"
#include "platform/runtime/ObserverRegistration.h"
#include "platform/services/ShareMounting.h"
#include "platform/services/SystemEvents.h"
#include "servers/ServerEntry.h"

namespace lanterra {

// Keeps the servers ticked for auto-connect mounted while the utility runs.
// When the machine wakes from sleep, when its network comes back or changes
// (once it has settled), and when a share of theirs goes away without the
// user ejecting it, the ticked servers that are not mounted are mounted
// again as auto-connect mounts them: with their user name and stored
// password, without the countdown.
//
// A server the user ejected from the menu is left alone until the user
// mounts it from the menu again (or the utility starts again). A server is
// never asked for twice at once: its mounts go through the mounts in flight,
// where they join a mount of the same share that someone else asked for. A mount that fails is tried again after 5
// seconds, 15 seconds, a minute, then every 5 minutes, and only its first
// failure is shown (every one is logged); a refused password, or a password
// or question the user cancelled, ends the retries. Each attempt and each
// outcome is one log line naming the share without any user information.
//
// Must be owned through a shared_ptr: the system's events and the retries
// hold it weakly.
class KeepMounted final : public std::enable_shared_from_this<KeepMounted> {
public:
    // The mounted network volumes, asked afresh at every check.
    using MountedVolumes = std::function<std::vector<AppDelegate::Volume>()>;

    // How long the network is left to settle after it changed.
    static constexpr double settlingDelay = 3.0;
    // The waits before the first, second, third and every later retry.
    static constexpr double retryDelays[] = {5.0, 15.0, 60.0, 300.0};

    KeepMounted(MountedVolumes mountedVolumes, std::shared_ptr<MountsInFlight> mountsInFlight);
    KeepMounted(const KeepMounted&) = delete;
    KeepMounted& operator=(const KeepMounted&) = delete;

    // Starts listening to the system's events; nothing where it tells none.
    void start();

    // The user ejects the volume mounted at `volumeURL`: the ticked servers
    // whose share it is are not mounted again.
    void userWillEject(const platform::Url& volumeURL);
    // The eject of the volume at `volumeURL` failed: it is still mounted,
    // and its servers are kept mounted again.
    void ejectDidFail(const platform::Url& volumeURL);
    // The user mounts `server` from the menu: a ticked server is kept
    // mounted again from here on, starting with a mount now (unless this
    // object waits on one of it already). The user's own wait on the mount
    // is the caller's; a server that is not ticked is left to it.
    void userMounts(const ServerEntry& server);

    // Whether the ticked server at `address` is waiting to be mounted
    // again: a mount of it is under way or its next try is due.
    bool isWaitingToComeBack(const std::string& address) const;

private:
    struct ServerState {
        bool ejected = false;     // by the user, from the menu
        bool stopped = false;     // a refused password, or the user cancelled
        bool mounting = false;    // a mount is under way that this waits on
        int failures = 0;         // since the last success or trigger
        std::uint64_t retry = 0;  // the retry due, 0 for none
        std::string ejectedFrom;  // the mount point the user ejected
    };

    std::vector<ServerEntry> tickedServersNotMounted() const;
    // Mounts every ticked server that is not mounted and is left to this
    // object to keep mounted.
    void remountAll(const std::string& why);
    void remountGoneWith(const platform::UnmountedVolume& volume);
    void networkDidChange();
    void attempt(const ServerEntry& server, const std::string& why);
    void finished(const ServerEntry& server, platform::MountOutcome outcome);
    void scheduleRetry(const ServerEntry& server);
    void retry(const std::string& address, std::uint64_t token);
    bool leftAlone(const ServerState& state) const;
    std::weak_ptr<KeepMounted> weakSelf() { return weak_from_this(); }

    MountedVolumes mountedVolumes_;
    std::shared_ptr<MountsInFlight> mountsInFlight_;
    std::map<std::string, ServerState> servers_;  // by address
    std::uint64_t nextToken_ = 1;
    std::uint64_t settling_ = 0;  // the network check due, 0 for none
    std::vector<std::unique_ptr<platform::ObserverRegistration>> registrations_;
};

}  // namespace lanterra
