#pragma once

#include <memory>
#include <vector>

#include "app/MountsInFlight.h"
#include "platform/windows/Button.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/RunLoop.h"
#include "platform/windows/TextField.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowDelegate.h"
#include "servers/ServerEntry.h"

namespace lanterra {

// The small window that lists the servers chosen at launch, counts down
// three seconds and then mounts them, with a button to connect at once and
// one to cancel. The application delegate makes one and keeps it for the
// whole run. It must be owned through a shared_ptr: its timer and its
// delayed close hold it weakly and do nothing once it is gone.
class AutoConnectCountdownWindowController final : public platform::Object, public platform::WindowDelegate {
public:
    // Mounts through `mountsInFlight`, shared with the rest of the program
    // (by default a set of its own).
    explicit AutoConnectCountdownWindowController(
        std::shared_ptr<MountsInFlight> mountsInFlight = std::make_shared<MountsInFlight>());
    // Stops a countdown still running, whose ticks would find nobody.
    ~AutoConnectCountdownWindowController() override;

    // --- state, in declaration order ---
    // The window of the latest countdown; kept after it closes, replaced by
    // the next showCountdown().
    std::shared_ptr<platform::Window> window;
    // The line that shows the seconds left.
    std::shared_ptr<platform::TextField> countdownLabel;
    // The "今すぐ接続" button.
    std::shared_ptr<platform::Button> connectButton;
    // The one-second countdown timer while it runs.
    std::shared_ptr<platform::Timer> timer;
    // Seconds left before connecting.
    int remaining = 3;
    // The servers to connect, in display and mounting order.
    std::vector<ServerEntry> entries;
    // Set by the cancel button; a later performConnect() mounts nothing.
    bool cancelled = false;

    // Resets the state, builds and shows the window listing `entries`, and
    // starts counting down. Main thread.
    void showCountdown(std::vector<ServerEntry> entries);
    // The "今すぐ接続" button: stops the countdown and connects at once. The
    // button stays enabled: a second click before the window closes asks
    // for the mounts again, joining those still under way.
    void connectNow();
    // The "キャンセル" button: nothing is mounted and the window closes.
    void cancelConnect();

    // The window's close control cancels, as the "キャンセル" button does.
    bool windowShouldClose(platform::Window& window) override;
    // Stops the timer, however the window closes.
    void windowWillClose(platform::Window& window) override;
    // "connectNow" and "cancelConnect".
    bool performAction(const platform::Selector& action, platform::Object* sender) override;

private:
    void buildWindow();
    // One second of the countdown.
    void tick();
    // Mounts every entry, then closes the window 1.5 seconds later.
    void performConnect();
    // Asks for one server's mount, with its credentials; no window opens
    // when it has mounted.
    void mountServer(const ServerEntry& entry);
    void stopTimer();
    std::shared_ptr<AutoConnectCountdownWindowController> sharedSelf();

    std::shared_ptr<MountsInFlight> mountsInFlight_;
};

}  // namespace lanterra
