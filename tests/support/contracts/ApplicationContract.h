/*
 * Checks any platform::Application implementation with typed tests that reach it through a Driver.
 * The tests cover the launch order, terminating in the middle of a launch, how the delegate is
 * held, and notices of becoming active. LaunchJournal acts as the delegate: it records each launch
 * callback and then runs a hook the test supplied, so a test can terminate at a chosen point of
 * the launch. Each test gets a fresh driver and journal.
 */
#pragma once

// What every application object (platform::Application) does, as typed
// tests. Instantiated once per implementation with a driver:
//
//   struct Driver {
//       platform::Application& application();
//       void switchToTheApplication();   // the user makes it the active one
//       void runMainQueue();             // runs what was queued on the main queue
//   };

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Application.h"

namespace lanterra::testsupport {

// Writes the launch callbacks it hears, and may act in each.
class LaunchJournal final : public platform::ApplicationDelegate {
public:
    std::vector<std::string> entries;
    std::function<void()> onWillFinish;
    std::function<void()> onDidFinish;

    // The entry is recorded before the hook runs, so it still appears when the hook terminates the
    // application.
    void applicationWillFinishLaunching() override {
        entries.push_back("will-finish");
        if (onWillFinish) onWillFinish();
    }
    void applicationDidFinishLaunching() override {
        entries.push_back("did-finish");
        if (onDidFinish) onDidFinish();
    }
};

// The fixture holds the Driver by value, so the Driver must be default-constructible.
template <class Driver>
class ApplicationContract : public ::testing::Test {
protected:
    Driver driver;
    // The fixture holds the only strong reference, which TheDelegateIsHeldWeakly relies on.
    std::shared_ptr<LaunchJournal> journal = std::make_shared<LaunchJournal>();
};

TYPED_TEST_SUITE_P(ApplicationContract);

TYPED_TEST_P(ApplicationContract, RunTellsTheDelegateWillFinishThenDidFinishAndEndsWhenTerminated) {
    platform::Application& application = this->driver.application();
    application.setActivationPolicy(platform::ActivationPolicy::accessory);
    // Terminating from didFinish is what makes run() return here; without it the test would not
    // end.
    this->journal->onDidFinish = [&] { application.terminate(nullptr); };
    application.setDelegate(this->journal);

    application.run();

    EXPECT_EQ(this->journal->entries, (std::vector<std::string>{"will-finish", "did-finish"}));
}

TYPED_TEST_P(ApplicationContract, TerminatingWhileLaunchingEndsRunBeforeDidFinish) {
    platform::Application& application = this->driver.application();
    this->journal->onWillFinish = [&] { application.terminate(nullptr); };
    application.setDelegate(this->journal);

    // run() must return with only "will-finish" recorded, so didFinish is never sent once
    // termination is requested.
    application.run();

    EXPECT_EQ(this->journal->entries, std::vector<std::string>{"will-finish"});
}

TYPED_TEST_P(ApplicationContract, TheDelegateIsHeldWeakly) {
    std::weak_ptr<LaunchJournal> watch = this->journal;
    this->driver.application().setDelegate(this->journal);
    // Dropping the fixture's reference must free the journal, which cannot happen if the
    // application kept a strong copy.
    this->journal.reset();
    EXPECT_TRUE(watch.expired());
}

TYPED_TEST_P(ApplicationContract, BecameActiveObserversHearTheSwitchOnceThroughTheMainQueue) {
    platform::Application& application = this->driver.application();
    int heard = 0;
    auto registration = application.addDidBecomeActiveObserver([&] { ++heard; });
    EXPECT_FALSE(application.isActive());

    this->driver.switchToTheApplication();
    // The count is checked only after the main queue has run, because the notice is delivered
    // through it.
    this->driver.runMainQueue();
    EXPECT_TRUE(application.isActive());
    EXPECT_EQ(heard, 1);

    // Already active: nothing new to tell.
    application.activateIgnoringOtherApps(true);
    // Running the queue again lets any queued second notice arrive, so a count still at 1 shows
    // none was sent.
    this->driver.runMainQueue();
    EXPECT_EQ(heard, 1);
}

// Every TYPED_TEST_P above must be listed here, because gtest reports defined tests that are left
// unregistered.
REGISTER_TYPED_TEST_SUITE_P(ApplicationContract, RunTellsTheDelegateWillFinishThenDidFinishAndEndsWhenTerminated,
                            TerminatingWhileLaunchingEndsRunBeforeDidFinish, TheDelegateIsHeldWeakly,
                            BecameActiveObserversHearTheSwitchOnceThroughTheMainQueue);

}  // namespace lanterra::testsupport
