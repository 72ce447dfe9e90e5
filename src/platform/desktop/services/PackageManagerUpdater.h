#pragma once

#include <string>

#include <QPointer>

#include "platform/Updater.h"

class QMessageBox;

namespace lanterra::desktop {

// Updates on the desktop come with the system's packages, so checking for
// one tells the user so, with the installed version, in a window that does
// not block the menu. No network request is made.
class PackageManagerUpdater final : public platform::UpdaterController {
public:
    PackageManagerUpdater(bool started, std::string version);
    ~PackageManagerUpdater() override;

    void checkForUpdates(platform::Object* sender) override;
    bool isStarted() const override { return started_; }

    // The notice while it is open.
    QMessageBox* notice() const;

private:
    bool started_;
    std::string version_;
    QPointer<QMessageBox> notice_;
};

}  // namespace lanterra::desktop
