/*
 * Shows a non-modal warning box titled with the application's display name, with `details` after a
 * blank line when given. The box deletes itself on close, so the returned pointer is usable only
 * until then.
 */
#include "platform/desktop/notices/Notice.h"

#include <QApplication>
#include <QMessageBox>

namespace lanterra::desktop {

QMessageBox* showNotice(const QString& text, const QString& details) {
    const QString shown = details.isEmpty() ? text : text + QStringLiteral("\n\n") + details;
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), QString(),
                                QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setText(shown);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("lanterraNotice"));
    box->show();
    box->raise();
    box->activateWindow();
    return box;
}

}  // namespace lanterra::desktop
