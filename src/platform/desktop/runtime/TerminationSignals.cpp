#include "platform/desktop/runtime/TerminationSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

#include <QSocketNotifier>

namespace lanterra::desktop {

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};
// The write end of the pair, the one thing the signal handler touches.
volatile std::sig_atomic_t signalWriteFd = -1;

extern "C" void onTerminationSignal(int signalNumber) {
    const int savedErrno = errno;
    const char byte = static_cast<char>(signalNumber);
    if (signalWriteFd >= 0) {
        // A full pipe means a wake-up is already pending.
        [[maybe_unused]] auto written = ::write(signalWriteFd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

struct TerminationSignals::State {
    int fds[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previous[std::size(handledSignals)] = {};
    bool installed[std::size(handledSignals)] = {};
};

TerminationSignals::TerminationSignals(std::function<void()> onSignal) : state_(std::make_unique<State>()) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, state_->fds) != 0) return;
    signalWriteFd = state_->fds[0];

    State* state = state_.get();
    state_->notifier = std::make_unique<QSocketNotifier>(state_->fds[1], QSocketNotifier::Read);
    QObject::connect(state_->notifier.get(), &QSocketNotifier::activated, state_->notifier.get(),
                     [state, onSignal = std::move(onSignal)] {
                         char buffer[16];
                         while (::read(state->fds[1], buffer, sizeof buffer) > 0) {
                         }
                         if (onSignal) onSignal();
                     });

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t index = 0; index < std::size(handledSignals); ++index) {
        const int signalNumber = handledSignals[index];
        if (::sigaction(signalNumber, nullptr, &state_->previous[index]) != 0) continue;
        // Started with SIGINT or SIGHUP ignored (nohup, a background job of a
        // shell): whoever started us asked that these not stop us.
        if (signalNumber != SIGTERM && state_->previous[index].sa_handler == SIG_IGN) continue;
        state_->installed[index] = ::sigaction(signalNumber, &action, nullptr) == 0;
    }
}

TerminationSignals::~TerminationSignals() {
    for (size_t index = 0; index < std::size(handledSignals); ++index) {
        if (state_->installed[index]) ::sigaction(handledSignals[index], &state_->previous[index], nullptr);
    }
    signalWriteFd = -1;
    state_->notifier.reset();
    for (int fd : state_->fds)
        if (fd >= 0) ::close(fd);
}

}  // namespace lanterra::desktop
