#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ShareMounting.h"
#include "platform/values/ServerAddress.h"
#include "servers/ServerEntry.h"

namespace lanterra {

// The mounts of shares under way, at most one per share, whoever asked for
// them: a click on a favourite, an address typed into Connect to Server,
// auto-connect at launch, keeping the ticked servers mounted. Asking for a
// share that is being mounted joins that mount instead of starting a second
// one (which would ask for a password again and tell its failure twice),
// and everyone who asked hears how it ended. Shares are told apart by their
// address without user information, so a favourite and the same address
// typed into Connect to Server are one share.
//
// A share the user waits on (asked for it, or joined its mount) opens in the
// file manager once it has mounted, once however often it was asked for, as
// opening a share's address does on the system the utility was designed
// for. Mounts only the program waits on open nothing.
//
// Must be owned through a shared_ptr: the mounts under way hold it weakly.
class MountsInFlight final : public std::enable_shared_from_this<MountsInFlight> {
public:
    using Completion = platform::ShareMounting::MountCompletion;
    // Who waits on a mount: the user, who sees it under way in the menu and
    // gets its folder opened, or the program itself.
    enum class Asker { user, program };

    MountsInFlight() = default;
    MountsInFlight(const MountsInFlight&) = delete;
    MountsInFlight& operator=(const MountsInFlight&) = delete;

    // Mounts the saved `server` with its user name and stored password
    // (ServerMountRequest), or joins the mount of its share under way.
    // `showsFailure` applies to a mount this call starts.
    void mount(const ServerEntry& server, Asker asker, Completion completion, bool showsFailure = true);
    // Mounts the share at `address`, as the user typed it, with the user
    // name and password typed into it; or joins the mount of its share under
    // way.
    void mount(const platform::ServerAddress& address, Asker asker, Completion completion);

    // Whether the share of the saved server at `serverAddress` is being
    // mounted and the user waits on that mount.
    bool isMountingForUser(const std::string& serverAddress) const;

private:
    struct Flight {
        bool userWaits = false;
        std::vector<Completion> completions;
    };

    // Adds `completion` to the mount of `share` under way; false, with
    // nothing added, when there is none.
    bool join(const std::string& share, Asker asker, Completion& completion);
    // Notes a mount of `share` as under way and gives the completion that
    // ends it.
    Completion start(const std::string& share, Asker asker, Completion completion);
    void ended(const std::string& share, platform::MountOutcome outcome, const std::optional<platform::Url>& folder);

    std::map<std::string, Flight> flights_;  // by share
};

}  // namespace lanterra
