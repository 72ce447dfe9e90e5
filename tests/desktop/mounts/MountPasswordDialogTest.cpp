#include "platform/desktop/mounts/MountPasswordDialog.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

// The dialog as GVfs asks for a share's password: the server's name and
// GVfs's own two lines. Each sentence reads on one line, as a short
// sentence in a dialog does, rather than broken before its last word.
TEST(MountPasswordDialogTest, ItsSentencesAreNotBrokenIntoScraps) {
    MountPasswordDialog::Request request;
    request.server = QStringLiteral("localhost");
    request.message = QStringLiteral("Authentication Required\nEnter password for share “public” on “localhost”:");
    request.needsDomain = true;
    request.domain = QStringLiteral("WORKGROUP");
    MountPasswordDialog dialog(request, [](std::optional<MountPasswordDialog::Answer>) {});
    dialog.show();
    testsupport::drainPostedEvents();

    const auto labels = dialog.findChildren<QLabel*>();
    ASSERT_GE(labels.size(), 2);
    for (const QLabel* label : labels) {
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        SCOPED_TRACE(label->text().toStdString());
        const int lineHeight = label->fontMetrics().lineSpacing();
        EXPECT_LT(label->heightForWidth(label->width()), (lines.size() + 1) * lineHeight)
            << "a line of the label wraps at the dialog's width " << dialog.width();
    }
}

}  // namespace
}  // namespace lanterra::desktop
