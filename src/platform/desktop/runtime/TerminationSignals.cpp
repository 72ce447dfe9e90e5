#include "platform/desktop/runtime/TerminationSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <optional>
#include <thread>

#include <QSocketNotifier>

namespace lanterra::desktop {

namespace {

constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};
// What the watchdog reads besides signal numbers (which are all below 65).
constexpr char watchdogStop = static_cast<char>(0xFF);
constexpr char loopAnswered = static_cast<char>(0xFE);

// The write ends the signal handler touches: one wakes the event loop, one
// the watchdog.
volatile std::sig_atomic_t signalWriteFd = -1;
volatile std::sig_atomic_t watchdogWriteFd = -1;
// Signals received that the event loop has not answered yet.
volatile std::sig_atomic_t unansweredSignals = 0;

// Ends the process by the default action of `signalNumber`, as if it had
// never been handled. Async-signal-safe.
void endBySignal(int signalNumber) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signalNumber, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signalNumber);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signalNumber);
    // Only reached if the signal is blocked where raise cannot see it.
    ::_exit(128 + signalNumber);
}

void writeByte(int fd, char byte) {
    // A full pipe means a wake-up is already pending.
    if (fd >= 0) {
        [[maybe_unused]] auto written = ::write(fd, &byte, 1);
    }
}

extern "C" void onTerminationSignal(int signalNumber) {
    const int savedErrno = errno;
    // Told twice: whoever asked does not want to wait.
    if (unansweredSignals > 0) endBySignal(signalNumber);
    unansweredSignals = 1;
    writeByte(signalWriteFd, static_cast<char>(signalNumber));
    writeByte(watchdogWriteFd, static_cast<char>(signalNumber));
    errno = savedErrno;
}

// Reads one byte, waiting at most `timeout` (forever when negative);
// nothing read on a timeout, watchdogStop when the pipe is gone.
std::optional<char> readByte(int fd, int timeoutMilliseconds) {
    pollfd wait{fd, POLLIN, 0};
    int ready;
    do ready = ::poll(&wait, 1, timeoutMilliseconds);
    while (ready < 0 && errno == EINTR);
    if (ready == 0) return std::nullopt;
    char byte = watchdogStop;
    ssize_t count;
    do count = ::read(fd, &byte, 1);
    while (count < 0 && errno == EINTR);
    return count == 1 ? byte : watchdogStop;
}

// The watchdog thread: after a signal, waits for the event loop to answer
// and ends the process when it does not within `grace`.
void watch(int readFd, std::chrono::milliseconds grace) {
    for (;;) {
        const auto received = readByte(readFd, -1);
        if (!received || *received == watchdogStop) return;
        if (*received == loopAnswered) continue;
        const int signalNumber = *received;
        const auto deadline = std::chrono::steady_clock::now() + grace;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            const auto next = readByte(readFd, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
            if (!next) endBySignal(signalNumber);
            if (*next == watchdogStop) return;
            if (*next == loopAnswered) break;
        }
    }
}

}  // namespace

struct TerminationSignals::State {
    int fds[2] = {-1, -1};
    int watchdogFds[2] = {-1, -1};
    std::thread watchdog;
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previous[std::size(handledSignals)] = {};
    bool installed[std::size(handledSignals)] = {};
};

TerminationSignals::TerminationSignals(std::function<void()> onSignal, std::chrono::milliseconds grace)
    : state_(std::make_unique<State>()) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, state_->fds) != 0) return;
    if (::pipe2(state_->watchdogFds, O_CLOEXEC) != 0) return;
    // Only the handler's end must never block.
    ::fcntl(state_->watchdogFds[1], F_SETFL, ::fcntl(state_->watchdogFds[1], F_GETFL) | O_NONBLOCK);
    unansweredSignals = 0;
    signalWriteFd = state_->fds[0];
    watchdogWriteFd = state_->watchdogFds[1];
    state_->watchdog = std::thread(watch, state_->watchdogFds[0], grace);

    State* state = state_.get();
    state_->notifier = std::make_unique<QSocketNotifier>(state_->fds[1], QSocketNotifier::Read);
    QObject::connect(state_->notifier.get(), &QSocketNotifier::activated, state_->notifier.get(),
                     [state, onSignal = std::move(onSignal)] {
                         char buffer[16];
                         while (::read(state->fds[1], buffer, sizeof buffer) > 0) {
                         }
                         unansweredSignals = 0;
                         writeByte(state->watchdogFds[1], loopAnswered);
                         if (onSignal) onSignal();
                     });

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    // One handler at a time: the count of unanswered signals is not
    // shared between interrupted handlers.
    sigemptyset(&action.sa_mask);
    for (int signalNumber : handledSignals) sigaddset(&action.sa_mask, signalNumber);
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
    watchdogWriteFd = -1;
    if (state_->watchdog.joinable()) {
        // Blocking, so that the stop is never lost to a full pipe.
        ::fcntl(state_->watchdogFds[1], F_SETFL, ::fcntl(state_->watchdogFds[1], F_GETFL) & ~O_NONBLOCK);
        const char stop = watchdogStop;
        [[maybe_unused]] auto written = ::write(state_->watchdogFds[1], &stop, 1);
        state_->watchdog.join();
    }
    state_->notifier.reset();
    for (int fd : state_->fds)
        if (fd >= 0) ::close(fd);
    for (int fd : state_->watchdogFds)
        if (fd >= 0) ::close(fd);
}

}  // namespace lanterra::desktop
