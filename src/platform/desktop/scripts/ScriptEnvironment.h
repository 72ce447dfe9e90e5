#pragma once

#include <functional>
#include <memory>

namespace lanterra::desktop {

// What running a script may do on the desktop: ask the program to open its
// Connect to Server dialog, now or after the pauses the script asked for.
// Scripts run on the main thread, so a pause never holds it: what follows
// a pause is done later, by the main thread's timer.
class ScriptEnvironment : public std::enable_shared_from_this<ScriptEnvironment> {
public:
    using Action = std::function<void()>;
    // Runs `action` on the main thread once `seconds` (more than zero) have
    // passed.
    using Later = std::function<void(double seconds, Action action)>;

    // The longest one run of a script may pause in all; what is asked for
    // beyond it is not waited.
    static constexpr double longestPausePerRun = 1.0;

    explicit ScriptEnvironment(Later later) : later_(std::move(later)) {}

    // Called on the main thread when a script types Command-K with the
    // Finder in front, `pause` seconds after the script ran (at once for
    // none). It must return promptly: show the dialog, do not run a modal
    // loop. Null for none: then the keystroke does nothing.
    void setConnectToServerHandler(std::function<void()> handler) { connectToServer_ = std::move(handler); }
    void requestConnectToServer(double pause) const;

private:
    void connectToServerNow() const;

    Later later_;
    std::function<void()> connectToServer_;
};

}  // namespace lanterra::desktop
