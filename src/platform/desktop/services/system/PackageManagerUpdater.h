#pragma once

#include <functional>
#include <string>

#include <QPointer>

#include "platform/services/Updater.h"
#include "platform/desktop/services/system/InstallationKind.h"

class QMessageBox;

namespace lanterra::desktop {

// There is no update service on the desktop: checking for an update tells
// the user how this copy is updated, which depends on how it was installed
// (the package manager for a Debian package; a new build otherwise), with
// the installed version, in the user's language, in a window that does not
// block the menu. No network request is made.
class PackageManagerUpdater final : public platform::UpdaterController {
public:
    // The text of a string-table key.
    using Localized = std::function<std::string(const std::string& key)>;

    PackageManagerUpdater(bool started, std::string version, InstallationKind kind, Localized localized);
    ~PackageManagerUpdater() override;

    void checkForUpdates(platform::Object* sender) override;
    bool isStarted() const override { return started_; }

    // The notice while it is open.
    QMessageBox* notice() const;

private:
    bool started_;
    std::string version_;
    InstallationKind kind_;
    Localized localized_;
    QPointer<QMessageBox> notice_;
};

}  // namespace lanterra::desktop
