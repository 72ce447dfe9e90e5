#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/runtime/Application.h"
#include "platform/runtime/ObserverList.h"
#include "platform/desktop/runtime/QtMainQueue.h"

class QObject;

namespace lanterra::desktop {

// The application object on the Qt event loop. There is no dock on the
// desktop; an accessory application simply has no windows of its own and
// must not quit when the last of its occasional windows closes.
class QtApplication final : public platform::Application {
public:
    QtApplication();
    ~QtApplication() override;
    QtApplication(const QtApplication&) = delete;
    QtApplication& operator=(const QtApplication&) = delete;

    void setDelegate(std::weak_ptr<platform::ApplicationDelegate> delegate) override;
    void setActivationPolicy(platform::ActivationPolicy policy) override;
    void run() override;
    // Activates the window the program showed last, through the handler
    // the platform sets; the window system decides whether it may take the
    // focus from another application.
    void activateIgnoringOtherApps(bool ignoringOtherApps) override;
    void terminate(platform::Object* sender) override;
    // Told when Qt reports the application active: one of its windows took
    // the focus from another application's.
    std::unique_ptr<platform::ObserverRegistration> addDidBecomeActiveObserver(platform::Block block) override;
    bool isActive() const override;

    void setActivationHandler(std::function<void()> handler) { activationHandler_ = std::move(handler); }
    // Called first thing when the application is asked to terminate (once),
    // before the event loop ends: what must not wait for the process to
    // finish ending (a thread stuck on a share can hold it up) is let go
    // there.
    void setTerminationHandler(std::function<void()> handler) { terminationHandler_ = std::move(handler); }

    std::optional<platform::ActivationPolicy> activationPolicy() const { return policy_; }
    bool isRunning() const { return running_; }
    bool isTerminating() const { return terminationRequested_; }

private:
    std::weak_ptr<platform::ApplicationDelegate> delegate_;
    std::optional<platform::ActivationPolicy> policy_;
    std::function<void()> activationHandler_;
    std::function<void()> terminationHandler_;
    QtMainQueue queue_;
    platform::ObserverList becameActive_;
    // Receives Qt's state changes while this object lives.
    std::unique_ptr<QObject> stateWatch_;
    bool running_ = false;
    bool terminationRequested_ = false;
};

}  // namespace lanterra::desktop
