/*
 * Shows one non-modal notice, built on first request from localized text chosen by installation
 * kind, and reuses it while it stays open.
 */
#include "platform/desktop/services/system/PackageManagerUpdater.h"

#include <QMessageBox>

#include "platform/text/Text.h"

namespace lanterra::desktop {

namespace {

const char* messageKey(InstallationKind kind) {
    switch (kind) {
        case InstallationKind::debianPackage: return "update.by_package_manager";
        case InstallationKind::installedByHand: return "update.installed_by_hand";
        case InstallationKind::buildFolder: return "update.build_folder";
    }
    // Reached only for a value outside the three kinds.
    return "update.build_folder";
}

}  // namespace

PackageManagerUpdater::PackageManagerUpdater(bool started, std::string version, InstallationKind kind,
                                             Localized localized)
    : started_(started), version_(std::move(version)), kind_(kind), localized_(std::move(localized)) {}

// The QPointer is null once the notice has closed and deleted itself, so this deletes only a
// notice that is still open.
PackageManagerUpdater::~PackageManagerUpdater() { delete notice_.data(); }

void PackageManagerUpdater::checkForUpdates(platform::Object* sender) {
    (void)sender;
    // A notice that is still open is brought forward instead of being duplicated; after it closes,
    // the QPointer is null and the next check builds a new one.
    if (!notice_) {
        auto text = [this](const std::string& key) { return QString::fromStdString(localized_(key)); };
        notice_ = new QMessageBox(QMessageBox::Information, text("update.title"), text(messageKey(kind_)),
                                  QMessageBox::Ok);
        // Plain text keeps any markup in translated strings from being rendered.
        notice_->setTextFormat(Qt::PlainText);
        notice_->setInformativeText(QString::fromStdString(
            platform::formatString(localized_("update.installed_version_format"), {version_})));
        notice_->setAttribute(Qt::WA_DeleteOnClose);
        notice_->setWindowModality(Qt::NonModal);
    }
    notice_->show();
    notice_->raise();
    notice_->activateWindow();
}

QMessageBox* PackageManagerUpdater::notice() const { return notice_.data(); }

}  // namespace lanterra::desktop
