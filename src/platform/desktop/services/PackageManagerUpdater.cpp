#include "platform/desktop/services/PackageManagerUpdater.h"

#include <QMessageBox>

namespace lanterra::desktop {

PackageManagerUpdater::PackageManagerUpdater(bool started, std::string version)
    : started_(started), version_(std::move(version)) {}

PackageManagerUpdater::~PackageManagerUpdater() { delete notice_.data(); }

void PackageManagerUpdater::checkForUpdates(platform::Object* sender) {
    (void)sender;
    if (!notice_) {
        notice_ = new QMessageBox(QMessageBox::Information, QStringLiteral("Lanterra Updates"),
                                  QStringLiteral("Lanterra is updated by your system's package manager."),
                                  QMessageBox::Ok);
        notice_->setInformativeText(QStringLiteral("Installed version: %1").arg(QString::fromStdString(version_)));
        notice_->setAttribute(Qt::WA_DeleteOnClose);
        notice_->setWindowModality(Qt::NonModal);
    }
    notice_->show();
    notice_->raise();
    notice_->activateWindow();
}

QMessageBox* PackageManagerUpdater::notice() const { return notice_.data(); }

}  // namespace lanterra::desktop
