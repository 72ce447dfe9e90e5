#pragma once

#include <functional>
#include <memory>

namespace lanterra::desktop {

// Turns SIGTERM, SIGINT and SIGHUP into a call of `onSignal` on the main
// thread's event loop, so that being told to stop ends the program the same
// orderly way as its quit command. SIGINT and SIGHUP stay ignored when the
// process started with them ignored (as under nohup). The previous handlers
// come back when this object is destroyed. One instance at a time.
class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void()> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace lanterra::desktop
