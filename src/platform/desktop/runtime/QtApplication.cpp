#include "platform/desktop/runtime/QtApplication.h"

#include <QGuiApplication>

#include <QApplication>

namespace lanterra::desktop {

QtApplication::QtApplication() {
    // The status item is the program's presence; closing a settings window
    // or an alert must never end it.
    QApplication::setQuitOnLastWindowClosed(false);
}

QtApplication::~QtApplication() = default;

void QtApplication::setDelegate(std::weak_ptr<platform::ApplicationDelegate> delegate) {
    delegate_ = std::move(delegate);
}

void QtApplication::setActivationPolicy(platform::ActivationPolicy policy) {
    policy_ = policy;
    QApplication::setQuitOnLastWindowClosed(false);
}

void QtApplication::run() {
    // The delegate is looked up afresh for each callback: the first may
    // end the process's interest in it.
    if (auto delegate = delegate_.lock()) delegate->applicationWillFinishLaunching();
    if (terminationRequested_) return;
    if (auto delegate = delegate_.lock()) delegate->applicationDidFinishLaunching();
    if (terminationRequested_) return;
    running_ = true;
    QApplication::exec();
    running_ = false;
}

void QtApplication::activateIgnoringOtherApps(bool ignoringOtherApps) {
    (void)ignoringOtherApps;
    if (activationHandler_) activationHandler_();
}

std::unique_ptr<platform::ObserverRegistration> QtApplication::addDidBecomeActiveObserver(platform::Block block) {
    if (!stateWatch_ && qApp) {
        stateWatch_ = std::make_unique<QObject>();
        // Each change to the active state, once: Qt reports a state only
        // when it differs from the last one.
        QObject::connect(qApp, &QGuiApplication::applicationStateChanged, stateWatch_.get(),
                         [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) becameActive_.post(queue_);
        });
    }
    return becameActive_.add(std::move(block));
}
bool QtApplication::isActive() const { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

void QtApplication::terminate(platform::Object* sender) {
    (void)sender;
    if (!terminationRequested_ && terminationHandler_) {
        auto handler = std::move(terminationHandler_);
        terminationHandler_ = nullptr;
        handler();
    }
    terminationRequested_ = true;
    // Outside the event loop quitting does nothing; run() sees the request
    // and does not start the loop. Every loop ends, an open alert's too:
    // quit() would first ask the windows to close, and an alert that cannot
    // be dismissed that way would keep the program running.
    if (running_) QCoreApplication::exit(0);
}

}  // namespace lanterra::desktop
