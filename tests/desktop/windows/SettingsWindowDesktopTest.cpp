// The settings window and its dialog as Qt shows them: geometry, a click on
// a check box, typing into the dialog, and passwords kept out of the log.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include "platform/desktop/windows/AlertDialog.h"
#include "platform/desktop/windows/DesktopWindowServer.h"
#include "platform/desktop/windows/ScrollArea.h"
#include "platform/desktop/windows/TableWidget.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"
#include "servers/AutoConnectSettingsWindowController.h"
#include "servers/KeychainHelper.h"
#include "servers/ServerStore.h"
#include "support/EventLoop.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

// Everything written to standard error and through Qt's message handler
// while it exists.
class ProcessLogCapture {
public:
    explicit ProcessLogCapture(std::string path) : path_(std::move(path)) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        FILE* file = std::fopen(path_.c_str(), "w");
        dup2(fileno(file), STDERR_FILENO);
        std::fclose(file);
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
            std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        });
    }
    ~ProcessLogCapture() { restore(); }
    std::string text() {
        restore();
        std::ifstream in(path_);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    void restore() {
        if (saved_ < 0) return;
        qInstallMessageHandler(previous_);
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    std::string path_;
    int saved_ = -1;
    QtMessageHandler previous_ = nullptr;
};

// Types `text` into `widget` one character at a time, as a keyboard whose
// layout has every character would.
void typeInto(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &release);
    }
}

class SettingsWindowDesktopTest : public ::testing::Test {
protected:
    SettingsWindowDesktopTest() { platform.windowServerOverride = &windows; }
    ~SettingsWindowDesktopTest() override { testsupport::drainPostedEvents(); }

    WindowMirror* shownWindow() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* mirror = qobject_cast<WindowMirror*>(top); mirror && mirror->isVisible()) return mirror;
        return nullptr;
    }
    template <typename Widget>
    QList<Widget*> all() {
        return shownWindow()->findChildren<Widget*>();
    }
    QPushButton* push(const QString& text) {
        for (auto* button : all<QPushButton>())
            if (button->text() == text) return button;
        return nullptr;
    }
    // Runs `user` once the dialog is up, while the program waits in it.
    void whenDialogOpens(std::function<void(AlertDialog&)> user) {
        QTimer::singleShot(0, [this, user] {
            ASSERT_TRUE(testsupport::runUntil([this] { return windows.runningAlert() != nullptr; }));
            AlertDialog& dialog = *windows.runningAlert();
            ASSERT_TRUE(testsupport::runUntil([&] { return dialog.isVisible(); }));
            user(dialog);
        });
    }
    QList<QLineEdit*> fields(AlertDialog& dialog) { return dialog.findChildren<QLineEdit*>(); }

    headless::HeadlessPlatform base;
    DesktopWindowServer windows;
    headless::OverridingPlatform platform{base};
    std::shared_ptr<AutoConnectSettingsWindowController> controller =
        std::make_shared<AutoConnectSettingsWindowController>();
};

TEST_F(SettingsWindowDesktopTest, TheWindowShowsTheTableAndButtonsAtTheirPlaces) {
    ServerStore::save({ServerEntry{"smb://nas/Share", "", true, false}, ServerEntry{"afp://mac/Media", "guest", false, true}});
    controller->showWindow();

    WindowMirror* window = shownWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(560, 400));
    EXPECT_EQ(window->windowTitle().toStdString(), "サーバー設定");
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    auto* scroll = window->findChild<ScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // (20, 60, 520, 290) from the bottom of a 400-high window.
    EXPECT_EQ(scroll->geometry(), QRect(20, 50, 520, 290));
    EXPECT_GT(scroll->headerHeight(), 0);
    auto* table = qobject_cast<TableWidget*>(scroll->widget());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->size(), QSize(480, 44));

    const auto boxes = all<QCheckBox>();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_TRUE(boxes[0]->isChecked());
    EXPECT_FALSE(boxes[1]->isChecked());
    for (QCheckBox* box : boxes) {
        const QRect cell = box->parentWidget()->rect();
        EXPECT_EQ(cell.size(), QSize(30, 22));
        EXPECT_LE(std::abs(box->geometry().center().x() - cell.center().x()), 1);
        EXPECT_LE(std::abs(box->geometry().center().y() - cell.center().y()), 1);
    }
    QStringList texts;
    for (QLabel* label : table->findChildren<QLabel*>()) texts << label->text();
    EXPECT_EQ(texts, (QStringList{"smb://nas/Share", "afp://mac/Media  [guest]"}));

    ASSERT_NE(push("＋ 追加…"), nullptr);
    EXPECT_EQ(push("＋ 追加…")->geometry(), QRect(20, 352, 90, 28));
    EXPECT_FALSE(push("✎ 編集…")->isEnabled());
    EXPECT_FALSE(push("－ 削除")->isEnabled());

    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(200, 30));
    EXPECT_TRUE(push("✎ 編集…")->isEnabled());
    EXPECT_TRUE(push("－ 削除")->isEnabled());
}

TEST_F(SettingsWindowDesktopTest, AClickOnACheckBoxSavesItsNewState) {
    ServerStore::save({ServerEntry{"smb://nas/Share", "", true, true}});
    controller->showWindow();
    const auto boxes = all<QCheckBox>();
    ASSERT_EQ(boxes.size(), 2);

    QTest::mouseClick(boxes[0], Qt::LeftButton, {}, boxes[0]->rect().center());

    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{ServerEntry{"smb://nas/Share", "", false, true}}));
    EXPECT_FALSE(boxes[0]->isChecked());
}

TEST_F(SettingsWindowDesktopTest, TypingIntoTheDialogAndPressingReturnAddsTheServerWithoutLoggingThePassword) {
    testsupport::TemporaryDirectory directory;
    ProcessLogCapture log(directory.path() + "/stderr");
    const std::string password = "Hunter2-\xE7\xA7\x98\xE5\xAF\x86";
    controller->showWindow();

    bool masked = false;
    whenDialogOpens([&](AlertDialog& dialog) {
        const auto lines = fields(dialog);
        ASSERT_EQ(lines.size(), 3);
        // The 360 x 160 panel's fields, flipped to Qt's top-left origin.
        EXPECT_EQ(lines[0]->parentWidget()->size(), QSize(360, 160));
        EXPECT_EQ(lines[0]->geometry(), QRect(86, 2, 270, 24));
        EXPECT_EQ(lines[1]->geometry(), QRect(86, 34, 270, 24));
        EXPECT_EQ(lines[2]->geometry(), QRect(86, 66, 270, 24));
        EXPECT_EQ(lines[0]->placeholderText().toStdString(), "afp://192.168.1.10/ShareName");
        EXPECT_EQ(lines[2]->placeholderText().toStdString(), "（空欄可）");
        EXPECT_EQ(lines[2]->echoMode(), QLineEdit::Password);
        EXPECT_EQ(dialog.buttonFor(1000)->text().toStdString(), "追加");
        EXPECT_TRUE(dialog.buttonFor(1000)->isDefault());
        EXPECT_TRUE(testsupport::runUntil([&] { return QApplication::focusWidget() == lines[0]; }));

        QTest::keyClicks(lines[0], " smb://nas/New ");
        QTest::keyClicks(lines[1], "bob");
        typeInto(lines[2], QString::fromStdString(password));
        masked = lines[2]->text().toStdString() == password && lines[2]->displayText() != lines[2]->text();
        QTest::keyClick(lines[2], Qt::Key_Return);
    });
    QTest::mouseClick(push("＋ 追加…"), Qt::LeftButton);

    EXPECT_TRUE(masked);
    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{ServerEntry{"smb://nas/New", "bob", true, true}}));
    EXPECT_EQ(base.keychain().storedData(KeychainHelper::kKeychainService, "smb://nas/New"), password);
    EXPECT_EQ(log.text().find("Hunter2"), std::string::npos);
    for (const auto& line : base.processLog().lines()) EXPECT_EQ(line.find("Hunter2"), std::string::npos);
    for (const auto& event : base.record().events()) EXPECT_EQ(event.detail.find("Hunter2"), std::string::npos);
}

TEST_F(SettingsWindowDesktopTest, EscapeCancelsTheDialog) {
    ServerStore::save({ServerEntry{"smb://nas/Share", "", true, true}});
    controller->showWindow();

    whenDialogOpens([&](AlertDialog& dialog) {
        const auto lines = fields(dialog);
        ASSERT_EQ(lines.size(), 3);
        QTest::keyClicks(lines[0], "smb://nas/Other");
        QTest::keyClicks(lines[2], "secret");
        QTest::keyClick(lines[0], Qt::Key_Escape);
    });
    QTest::mouseClick(push("＋ 追加…"), Qt::LeftButton);

    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{ServerEntry{"smb://nas/Share", "", true, true}}));
    EXPECT_EQ(base.keychain().itemCount(), 0u);
    EXPECT_EQ(windows.runningAlert(), nullptr);
}

}  // namespace
}  // namespace lanterra::desktop
