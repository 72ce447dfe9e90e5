#pragma once

// The system's Connect to Server dialog as a test plays it: an address
// typed and Connect clicked is handed to the program's handler, or mounted
// through the workspace when the program set none.

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/ConnectToServerRequests.h"
#include "platform/services/ShareMounting.h"

namespace lanterra::headless {

class HeadlessConnectToServerRequests final : public platform::ConnectToServerRequests {
public:
    explicit HeadlessConnectToServerRequests(platform::ShareMounting& workspace) : workspace_(workspace) {}

    void setHandler(Handler handler) override { handler_ = std::move(handler); }

    // The user types `typed` and clicks Connect: false, and nothing
    // happens, when it is no address (a server alone means smb, as in the
    // desktop's dialog).
    bool connect(std::string_view typed) {
        auto address = platform::ServerAddress::from(typed, platform::ServerAddress::BareServer::smb);
        if (!address) return false;
        auto completion = [this](platform::MountOutcome outcome, const std::optional<platform::Url>&) {
            outcomes_.push_back(outcome);
        };
        if (handler_) {
            handler_(*address, std::move(completion));
        } else {
            workspace_.mountShare(*address, std::move(completion));
        }
        return true;
    }

    // How each connect ended, as the dialog heard it, in the order they ended.
    const std::vector<platform::MountOutcome>& outcomes() const { return outcomes_; }

private:
    platform::ShareMounting& workspace_;
    Handler handler_;
    std::vector<platform::MountOutcome> outcomes_;
};

}  // namespace lanterra::headless
