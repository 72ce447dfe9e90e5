#pragma once

#include <functional>

namespace lanterra::desktop {

// What running a script may do on the desktop: wait a little, and ask the
// program to open its Connect to Server dialog.
class ScriptEnvironment {
public:
    // Waits `seconds` (never negative) on the calling thread.
    using Wait = std::function<void(double seconds)>;

    // The longest one run of a script may wait in all. Scripts run on the
    // main thread and hold it while they wait, so every delay counts
    // against this; what is left over is not waited.
    static constexpr double longestWaitPerRun = 1.0;

    explicit ScriptEnvironment(Wait wait) : wait_(std::move(wait)) {}

    // The real wait: sleeps the calling thread.
    static void sleepOnThisThread(double seconds);

    void wait(double seconds) const;

    // Called on the main thread, while the script runs, when a script types
    // Command-K with the Finder in front. It must return promptly: show the
    // dialog, do not run a modal loop. Null for none: then the keystroke
    // does nothing.
    void setConnectToServerHandler(std::function<void()> handler) { connectToServer_ = std::move(handler); }
    void requestConnectToServer() const;

private:
    Wait wait_;
    std::function<void()> connectToServer_;
};

}  // namespace lanterra::desktop
