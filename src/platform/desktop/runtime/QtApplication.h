#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/Application.h"

namespace lanterra::desktop {

// The application object on the Qt event loop. There is no dock on the
// desktop; an accessory application simply has no windows of its own and
// must not quit when the last of its occasional windows closes.
class QtApplication final : public platform::Application {
public:
    QtApplication();

    void setDelegate(std::weak_ptr<platform::ApplicationDelegate> delegate) override;
    void setActivationPolicy(platform::ActivationPolicy policy) override;
    void run() override;
    // Activates the window the program showed last, through the handler
    // the platform sets; the window system decides whether it may take the
    // focus from another application.
    void activateIgnoringOtherApps(bool ignoringOtherApps) override;
    void terminate(platform::Object* sender) override;

    void setActivationHandler(std::function<void()> handler) { activationHandler_ = std::move(handler); }

    std::optional<platform::ActivationPolicy> activationPolicy() const { return policy_; }
    bool isRunning() const { return running_; }
    bool isTerminating() const { return terminationRequested_; }

private:
    std::weak_ptr<platform::ApplicationDelegate> delegate_;
    std::optional<platform::ActivationPolicy> policy_;
    std::function<void()> activationHandler_;
    bool running_ = false;
    bool terminationRequested_ = false;
};

}  // namespace lanterra::desktop
