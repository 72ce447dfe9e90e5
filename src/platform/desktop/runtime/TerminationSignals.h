#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace lanterra::desktop {

// Turns SIGTERM, SIGINT and SIGHUP into a call of `onSignal` on the main
// thread's event loop, so that being told to stop ends the program the same
// orderly way as its quit command. When the loop does not answer within
// `grace` (the main thread is blocked), the process ends anyway, by the
// signal's default action, so its status is the usual one for that signal;
// a second signal before the loop answered ends it at once. SIGINT and
// SIGHUP stay ignored when the process started with them ignored (as under
// nohup). The previous handlers come back when this object is destroyed.
// One instance at a time.
class TerminationSignals {
public:
    static constexpr std::chrono::milliseconds defaultGrace{2000};

    explicit TerminationSignals(std::function<void()> onSignal, std::chrono::milliseconds grace = defaultGrace);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace lanterra::desktop
