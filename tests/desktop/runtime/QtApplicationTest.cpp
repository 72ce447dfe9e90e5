#include "platform/desktop/runtime/QtApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QWidget>

#include "support/EventLoop.h"

#include "platform/desktop/runtime/QtMainQueue.h"

namespace lanterra::desktop {
namespace {

class RecordingAppDelegate : public platform::ApplicationDelegate {
public:
    void applicationWillFinishLaunching() override {
        order.push_back("will");
        if (onWillFinish) onWillFinish();
    }
    void applicationDidFinishLaunching() override {
        order.push_back("did");
        if (onDidFinish) onDidFinish();
    }
    std::vector<std::string> order;
    std::function<void()> onWillFinish;
    std::function<void()> onDidFinish;
};

TEST(QtApplicationTest, RunLaunchesThenRunsTheEventLoopUntilTerminated) {
    QtApplication application;
    QtMainQueue queue;
    auto delegate = std::make_shared<RecordingAppDelegate>();
    delegate->onDidFinish = [&] {
        queue.async([&] {
            delegate->order.push_back(application.isRunning() ? "block in the loop" : "block outside");
            application.terminate(nullptr);
        });
    };
    application.setDelegate(delegate);
    application.run();
    EXPECT_EQ(delegate->order, (std::vector<std::string>{"will", "did", "block in the loop"}));
    EXPECT_FALSE(application.isRunning());
    EXPECT_TRUE(application.isTerminating());
}

TEST(QtApplicationTest, TheDelegateIsHeldWeakly) {
    QtApplication application;
    QtMainQueue queue;
    auto delegate = std::make_shared<RecordingAppDelegate>();
    application.setDelegate(delegate);
    std::weak_ptr<RecordingAppDelegate> weak = delegate;
    delegate.reset();
    EXPECT_TRUE(weak.expired());
    queue.async([&] { application.terminate(nullptr); });
    application.run();  // no delegate to tell; the loop still runs and ends
    EXPECT_TRUE(application.isTerminating());
}

TEST(QtApplicationTest, AnAccessoryDoesNotQuitWhenItsLastWindowCloses) {
    QApplication::setQuitOnLastWindowClosed(true);
    QtApplication application;
    application.setActivationPolicy(platform::ActivationPolicy::accessory);
    EXPECT_EQ(application.activationPolicy(), platform::ActivationPolicy::accessory);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

// The window system gives one of the application's windows the focus: the
// application is active, and its observers hear it once, after the event.
TEST(QtApplicationTest, AWindowTakingTheFocusTellsTheBecameActiveObservers) {
    QtApplication application;
    int heard = 0;
    auto registration = application.addDidBecomeActiveObserver([&] { ++heard; });
    QWidget window;
    window.show();
    window.activateWindow();
    EXPECT_TRUE(testsupport::runUntil([&] { return heard > 0; }));
    testsupport::drainPostedEvents();
    EXPECT_EQ(heard, 1);

    // Another window of the same application taking the focus changes
    // nothing: the application was active already.
    QWidget second;
    second.show();
    second.activateWindow();
    EXPECT_TRUE(testsupport::runUntil([&] { return QApplication::focusWidget() == nullptr || second.isActiveWindow(); }));
    testsupport::drainPostedEvents();
    EXPECT_EQ(heard, 1);
}

// An alert whose only button is OK cannot be closed by the window system;
// being told to stop (a signal, the session ending) must end the program all
// the same.
class UnclosableDialog : public QDialog {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
    void reject() override {}
};

TEST(QtApplicationTest, TerminatingWhileAModalDialogThatRefusesToCloseIsOpenEndsRun) {
    QtApplication application;
    QtMainQueue queue;
    auto delegate = std::make_shared<RecordingAppDelegate>();
    bool dialogReturned = false;
    delegate->onDidFinish = [&] {
        queue.async([&] {
            UnclosableDialog dialog;
            queue.async([&] { application.terminate(nullptr); });
            dialog.exec();
            dialogReturned = true;
        });
    };
    application.setDelegate(delegate);
    application.run();
    EXPECT_TRUE(dialogReturned);
    EXPECT_FALSE(application.isRunning());
}

}  // namespace
}  // namespace lanterra::desktop
