/*
 * Checks that TerminationSignals, while it lives, takes over SIGINT, SIGHUP and SIGTERM, passes
 * each one to its callback on the event loop, and puts the earlier dispositions back when
 * destroyed. The death tests run in child processes and look at how the process ends: by the
 * signal when the loop never answers within the grace, at once on a second signal, or by its own
 * exit when the callback runs in time.
 */
#include "platform/desktop/runtime/TerminationSignals.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>

#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

using SignalHandler = void (*)(int);

// A null new action makes sigaction only read the current disposition and leave it unchanged.
SignalHandler handlerOf(int signalNumber) {
    struct sigaction current {};
    ::sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

// Sets a signal's disposition for one test and puts the old one back.
class SignalDisposition {
public:
    // sigaction stores the disposition it replaces in previous_, which the destructor installs
    // again. Copying is deleted so that restore happens exactly once.
    SignalDisposition(int signalNumber, SignalHandler handler) : signalNumber_(signalNumber) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        ::sigaction(signalNumber_, &action, &previous_);
    }
    ~SignalDisposition() { ::sigaction(signalNumber_, &previous_, nullptr); }
    SignalDisposition(const SignalDisposition&) = delete;
    SignalDisposition& operator=(const SignalDisposition&) = delete;

private:
    int signalNumber_;
    struct sigaction previous_ {};
};

TEST(TerminationSignalsTest, HandlesEachSignalUnlessItWasIgnoredFromTheStart) {
    struct Case {
        int signalNumber;
        SignalHandler inherited;
        bool handled;
    };
    const Case cases[] = {
        {SIGINT, SIG_DFL, true},
        {SIGHUP, SIG_DFL, true},
        {SIGTERM, SIG_DFL, true},
        // nohup, and a shell's background jobs.
        {SIGINT, SIG_IGN, false},
        {SIGHUP, SIG_IGN, false},
        // Being told to stop by the session or a service manager still counts.
        {SIGTERM, SIG_IGN, true},
    };
    for (const auto& c : cases) {
        SignalDisposition inherited(c.signalNumber, c.inherited);
        {
            TerminationSignals watcher([] {});
            const SignalHandler during = handlerOf(c.signalNumber);
            // The handler changes exactly when the signal is taken over. In the rows that are not
            // handled it stays SIG_IGN, so it is never SIG_DFL.
            EXPECT_EQ(during != c.inherited, c.handled) << c.signalNumber;
            EXPECT_NE(during, SIG_DFL) << c.signalNumber;
        }
        EXPECT_EQ(handlerOf(c.signalNumber), c.inherited) << c.signalNumber;
    }
}

TEST(TerminationSignalsTest, AHandledSignalCallsBackOnTheEventLoop) {
    for (int signalNumber : {SIGINT, SIGHUP, SIGTERM}) {
        SignalDisposition inherited(signalNumber, SIG_DFL);
        int calls = 0;
        TerminationSignals watcher([&] { ++calls; });
        ASSERT_EQ(::raise(signalNumber), 0);
        // Right after raise, calls is still 0. The callback is not made from the signal handler
        // but only when runUntil turns the event loop.
        EXPECT_EQ(calls, 0) << signalNumber;
        EXPECT_TRUE(testsupport::runUntil([&] { return calls == 1; })) << signalNumber;
    }
}

// A real child process (gtest starts the test program again for each) whose
// main thread never returns to its event loop after the signal.
TEST(TerminationSignalsDeathTest, AProcessWhoseMainThreadIsBlockedStillEndsByTheSignal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                SignalDisposition inherited(signalNumber, SIG_DFL);
                TerminationSignals watcher([] {}, std::chrono::milliseconds(100));
                ::kill(::getpid(), signalNumber);
                for (;;) ::pause();
            },
            ::testing::KilledBySignal(signalNumber), "")
            << signalNumber;
    }
}

// SIGINT is reset to default, since an inherited ignore would leave it unhandled. The first signal
// sits in its day-long grace, so only the second can kill the child.
TEST(TerminationSignalsDeathTest, ASecondSignalBeforeTheLoopAnswersEndsTheProcessAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SignalDisposition inherited(SIGINT, SIG_DFL);
            // A grace no test run would wait out.
            TerminationSignals watcher([] {}, std::chrono::hours(24));
            ::kill(::getpid(), SIGTERM);
            ::kill(::getpid(), SIGINT);
            for (;;) ::pause();
        },
        ::testing::KilledBySignal(SIGINT), "");
}

TEST(TerminationSignalsDeathTest, WhenTheLoopAnswersTheProcessEndsInOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Code 7 is reached only when runUntil saw the callback. A timeout exits with 1, and a kill by
    // SIGTERM matches neither.
    EXPECT_EXIT(
        {
            bool answered = false;
            TerminationSignals watcher([&] { answered = true; }, std::chrono::hours(24));
            ::kill(::getpid(), SIGTERM);
            const bool inTime = testsupport::runUntil([&] { return answered; });
            std::exit(inTime ? 7 : 1);
        },
        ::testing::ExitedWithCode(7), "");
}

}  // namespace
}  // namespace lanterra::desktop
