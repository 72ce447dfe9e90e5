// The desktop's own windows in the language the user's locale chooses, read
// from the widgets themselves.

#include "platform/desktop/runtime/QtTranslations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/desktop/connect/ConnectToServerPresenter.h"
#include "platform/desktop/mounts/MountPasswordDialog.h"
#include "platform/desktop/services/system/DesktopBundle.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

using ::testing::IsSupersetOf;

// Every text a window shows: its title, labels, buttons and placeholders.
QStringList shownTexts(const QWidget& window) {
    // findChildren searches every descendant by default, so texts in nested layouts and group
    // widgets are gathered too.
    QStringList texts{window.windowTitle()};
    for (const QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) texts << button->text();
    for (const QLineEdit* field : window.findChildren<QLineEdit*>()) texts << field->placeholderText();
    return texts;
}

std::vector<std::string> stdStrings(const QStringList& texts) {
    std::vector<std::string> strings;
    for (const QString& text : texts) strings.push_back(text.toStdString());
    return strings;
}

// One language setting: the environment the language is chosen from, whether real translation
// files are used, and the texts each dialog must show.
struct LanguageCase {
    const char* name;
    std::map<std::string, std::string> environment;
    bool translationFilesFound;
    QStringList passwordDialogTexts;
    QStringList connectDialogTexts;
};

// English texts of the password dialog asked again after a refusal, with guest, domain and
// remember options on.
const QStringList englishPasswordDialog = {
    "Connect to localhost", "The server “localhost” asks you to sign in.", "Connect as guest", "User name:",
    "Domain:", "Password:", "Connect", "Cancel",
    "The server did not accept the user name or password. Check them and try again.",
    "Remember this password in the keyring"};
const QStringList englishConnectDialog = {
    "Connect to Server", "Server address:", "smb://server/share, or a server name", "Recent servers:", "Connect",
    "Cancel",
    "Lanterra connects to smb, afp, nfs, sftp, ftp, ftps, dav and davs servers: type smb://server/share, another "
    "share URL, or a server name."};

class QtTranslationsTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    std::string language() const {
        const auto& environment = GetParam().environment;
        // The language is chosen from the case's own map instead of the process environment; a
        // variable not in the map reads as unset.
        return DesktopBundle::preferredLanguage([&](const std::string& name) -> std::optional<std::string> {
            auto found = environment.find(name);
            if (found == environment.end()) return std::nullopt;
            return found->second;
        });
    }
    std::vector<std::string> translationDirectories() const {
        // A directory that does not exist stands for translation files that cannot be found.
        if (!GetParam().translationFilesFound) return {"/nonexistent/lanterra/translations"};
        // The default resources directory is looked up with every environment variable unset, so
        // the result does not depend on the machine's environment.
        return QtTranslations::directoriesFor(
            DesktopBundle::defaultResourcesDirectory([](const std::string&) { return std::nullopt; }));
    }
};

TEST_P(QtTranslationsTest, ThePasswordDialogSpeaksTheChosenLanguage) {
    QtTranslations translations(language(), translationDirectories());
    MountPasswordDialog::Request request;
    request.server = QStringLiteral("localhost");
    // Every field, guest access, the refusal and the remember option are turned on, so the dialog
    // shows every text the English list names.
    request.needsUser = request.needsDomain = request.needsPassword = request.guestAllowed = true;
    // Asked again after a refused password, for a saved server.
    request.refusal = MountPasswordDialog::Refusal::credentials;
    request.offersRemember = true;
    MountPasswordDialog dialog(request, [](std::optional<MountPasswordDialog::Answer>) {});
    dialog.show();
    testsupport::drainPostedEvents();

    // IsSupersetOf lets the dialog show more texts than listed; each listed one must appear.
    EXPECT_THAT(stdStrings(shownTexts(dialog)), IsSupersetOf(stdStrings(GetParam().passwordDialogTexts)));
}

TEST_P(QtTranslationsTest, TheConnectToServerDialogSpeaksTheChosenLanguage) {
    QtTranslations translations(language(), translationDirectories());
    headless::HeadlessPlatform platform;
    ConnectToServerPresenter connector{platform.standardUserDefaults(), [](const platform::ServerAddress&, std::function<void()>) {}};
    connector.show();
    ConnectToServerDialog* dialog = connector.dialog();
    ASSERT_NE(dialog, nullptr);
    // The reason an address is refused is part of the dialog too.
    QTest::keyClicks(dialog->addressField(), "http://nas.local/");
    QTest::mouseClick(dialog->connectButton(), Qt::LeftButton);
    ASSERT_FALSE(dialog->problemLabel()->isHidden());

    EXPECT_THAT(stdStrings(shownTexts(*dialog)), IsSupersetOf(stdStrings(GetParam().connectDialogTexts)));
    dialog->close();
}

// Each case name becomes the test name suffix, so it may hold only letters, digits and
// underscores. In the last case mid(0, 7) keeps the first seven password texts, through "Connect",
// dropping Cancel, the refusal and the remember texts, and mid(0, 5) keeps the connect dialog's
// first five, through "Connect", dropping Cancel and the scheme message.
INSTANTIATE_TEST_SUITE_P(
    Languages, QtTranslationsTest,
    ::testing::Values(
        LanguageCase{"Japanese",
                     {{"LANG", "ja_JP.UTF-8"}},
                     true,
                     {"localhost に接続", "サーバ「localhost」に接続するには、ログインが必要です。", "ゲストとして接続",
                      "ユーザ名:", "ドメイン:", "パスワード:", "接続", "キャンセル",
                      "ユーザ名またはパスワードがサーバに受け付けられませんでした。確認して、もう一度入力してください。",
                      "このパスワードをキーリングに保存"},
                     {"サーバへ接続", "サーバアドレス:", "smb://サーバ/共有名、またはサーバ名", "最近使ったサーバ:",
                      "接続", "キャンセル",
                      "Lanterra が接続できるのは smb、afp、nfs、sftp、ftp、ftps、dav、davs のサーバです。"
                      "smb://サーバ/共有名、ほかの共有の URL、またはサーバ名を入力してください。"}},
        LanguageCase{"English", {{"LANG", "en_GB.UTF-8"}}, true, englishPasswordDialog, englishConnectDialog},
        LanguageCase{"UnknownLanguageFallsBackToEnglish", {{"LANG", "de_DE.UTF-8"}}, true, englishPasswordDialog,
                     englishConnectDialog},
        // A Japanese user whose translation file is missing sees the
        // English texts, not an error or empty labels (Cancel is left out:
        // Qt's own translation still names it in Japanese).
        LanguageCase{"JapaneseWithoutItsTranslationFile", {{"LANGUAGE", "ja"}}, false, englishPasswordDialog.mid(0, 7),
                     englishConnectDialog.mid(0, 5)}),
    [](const ::testing::TestParamInfo<LanguageCase>& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace lanterra::desktop
