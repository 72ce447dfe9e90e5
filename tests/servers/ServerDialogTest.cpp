// The add/edit dialog of the settings window: what it shows, and what each
// answer does to the list and the passwords.

#include <gtest/gtest.h>

#include "platform/windows/Alert.h"
#include "platform/headless/windows/AlertAnswer.h"
#include "servers/SettingsWindowFixture.h"

namespace lanterra::settingstest {
namespace {

using headless::AlertAnswer;
using platform::Rect;

// The fields in the order the answer types into them.
AlertAnswer typing(std::optional<std::string> address, std::optional<std::string> user = std::nullopt,
                   std::optional<std::string> password = std::nullopt) {
    return AlertAnswer{.button = 0, .typed = {std::move(address), std::move(user), std::move(password)}};
}

AlertAnswer cancelling(std::optional<std::string> address, std::optional<std::string> password) {
    AlertAnswer answer = typing(std::move(address), std::nullopt, std::move(password));
    answer.button = 1;
    return answer;
}

class ServerDialogTest : public SettingsWindowTest {
protected:
    void add(AlertAnswer answer) {
        user().answerNextAlert(std::move(answer));
        ASSERT_TRUE(user().click(*addButton()));
    }
    void edit(long row, AlertAnswer answer) {
        user().clickRow(*table(), row);
        user().answerNextAlert(std::move(answer));
        ASSERT_TRUE(user().click(*editButton()));
    }
    std::shared_ptr<platform::Alert> lastAlert() {
        const auto& alerts = user().shownAlerts();
        return alerts.empty() ? nullptr : alerts.back();
    }
    size_t passwordCount() { return platform.keychain().itemCount(); }
};

TEST_F(ServerDialogTest, TheAddDialogShowsEmptyFieldsBothBoxesTickedAndTheAddressFocused) {
    open();
    std::shared_ptr<platform::View> focused;
    AlertAnswer answer = cancelling(std::nullopt, std::nullopt);
    answer.whileShown = [&](platform::Alert& alert) { focused = alert.window()->initialFirstResponder(); };
    add(answer);

    auto alert = lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->messageText(), "サーバーを追加");
    ASSERT_EQ(alert->buttons().size(), 2u);
    EXPECT_EQ(alert->buttons()[0]->title(), "追加");
    EXPECT_EQ(alert->buttons()[0]->tag(), 1000);
    EXPECT_EQ(alert->buttons()[0]->keyEquivalent(), "\r");
    EXPECT_EQ(alert->buttons()[1]->title(), "キャンセル");
    EXPECT_EQ(alert->buttons()[1]->tag(), 1001);
    EXPECT_EQ(alert->buttons()[1]->keyEquivalent(), "\x1b");

    auto panel = alert->accessoryView();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->frame(), Rect::make(0, 0, 360, 160));

    auto texts = viewsOfKind<platform::TextField>(panel);
    struct Text {
        std::string value, placeholder;
        Rect frame;
        bool editable, secure;
        platform::TextAlignment alignment;
    };
    const auto right = platform::TextAlignment::right;
    const auto natural = platform::TextAlignment::natural;
    const std::vector<Text> expected = {
        {"アドレス:", "", Rect::make(0, 136, 80, 20), false, false, right},
        {"", "afp://192.168.1.10/ShareName", Rect::make(86, 134, 270, 24), true, false, natural},
        {"ユーザー名:", "", Rect::make(0, 104, 80, 20), false, false, right},
        {"", "（空欄可）", Rect::make(86, 102, 270, 24), true, false, natural},
        {"パスワード:", "", Rect::make(0, 72, 80, 20), false, false, right},
        {"", "（空欄可）", Rect::make(86, 70, 270, 24), true, true, natural},
    };
    ASSERT_EQ(texts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texts[i]->stringValue(), expected[i].value);
        EXPECT_EQ(texts[i]->placeholderString(), expected[i].placeholder);
        EXPECT_EQ(texts[i]->frame(), expected[i].frame);
        EXPECT_EQ(texts[i]->isEditable(), expected[i].editable);
        EXPECT_EQ(texts[i]->isSecure(), expected[i].secure);
        EXPECT_EQ(texts[i]->alignment(), expected[i].alignment);
    }
    EXPECT_EQ(focused, texts[1]);

    auto boxes = viewsOfKind<platform::Button>(panel);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->title(), "♡ お気に入り (メニューに表示)");
    EXPECT_EQ(boxes[0]->frame(), Rect::make(86, 38, 270, 20));
    EXPECT_EQ(boxes[1]->title(), "★ 自動接続 (起動時に接続)");
    EXPECT_EQ(boxes[1]->frame(), Rect::make(86, 12, 270, 20));
    for (const auto& box : boxes) {
        EXPECT_EQ(box->buttonType(), platform::ButtonType::switchButton);
        EXPECT_EQ(box->state(), platform::ControlStateValue::on);
        EXPECT_FALSE(box->action().has_value());
    }
}

TEST_F(ServerDialogTest, TheEditDialogIsPrefilledWithTheEntryAndItsStoredPassword) {
    given({server("smb://nas/Share", "ann", false, true)});
    givenPassword("smb://nas/Share", "s3cret");
    open();
    edit(0, cancelling(std::nullopt, std::nullopt));

    auto alert = lastAlert();
    EXPECT_EQ(alert->messageText(), "サーバーを編集");
    EXPECT_EQ(alert->buttons()[0]->title(), "保存");
    auto fields = viewsOfKind<platform::TextField>(alert->accessoryView());
    EXPECT_EQ(fields[1]->stringValue(), "smb://nas/Share");
    EXPECT_EQ(fields[3]->stringValue(), "ann");
    EXPECT_EQ(fields[5]->stringValue(), "s3cret");
    auto boxes = viewsOfKind<platform::Button>(alert->accessoryView());
    EXPECT_EQ(boxes[0]->state(), platform::ControlStateValue::off);
    EXPECT_EQ(boxes[1]->state(), platform::ControlStateValue::on);
}

TEST_F(ServerDialogTest, AddingTrimsAddressAndUserNameButNotThePasswordAndTicksBothBoxes) {
    open();
    add(typing(" \tsmb://nas/Share\u3000\n", "\u3000 ann ", "  pass word "));

    EXPECT_EQ(ServerStore::load(), std::vector<ServerEntry>{server("smb://nas/Share", "ann", true, true)});
    EXPECT_EQ(passwordOf(platform, "smb://nas/Share"), "  pass word ");
    EXPECT_EQ(passwordCount(), 1u);
    EXPECT_EQ(serverText(0), "smb://nas/Share  [ann]");
    EXPECT_TRUE(rowButtonsDisabled());
}

TEST_F(ServerDialogTest, UntickedBoxesAreSavedUnticked) {
    open();
    AlertAnswer answer = typing("smb://nas/Share");
    answer.ticked = {false, true};
    add(answer);
    EXPECT_EQ(ServerStore::load(), std::vector<ServerEntry>{server("smb://nas/Share", "", false, true)});
}

TEST_F(ServerDialogTest, AnAddressOfOnlyWhiteSpaceCountsAsEmptyAndStoresNothing) {
    for (const std::string blank : {"", "   ", "\t \r\n", "\u3000\u3000", " \u2028\u00A0\u3000 "}) {
        SCOPED_TRACE(blank);
        open();
        add(typing(blank, "ann", "secret"));
        EXPECT_TRUE(ServerStore::load().empty());
        EXPECT_EQ(passwordCount(), 0u);
        EXPECT_EQ(table()->numberOfRows(), 0);
    }
}

TEST_F(ServerDialogTest, CancellingChangesNeitherTheListNorThePasswords) {
    given({server("smb://nas/Share", "ann")});
    givenPassword("smb://nas/Share", "old");
    open();

    add(cancelling("smb://nas/Other", "new"));
    edit(0, cancelling("smb://nas/Moved", ""));

    EXPECT_EQ(ServerStore::load(), std::vector<ServerEntry>{server("smb://nas/Share", "ann")});
    EXPECT_EQ(passwordOf(platform, "smb://nas/Share"), "old");
    EXPECT_EQ(passwordCount(), 1u);
    EXPECT_TRUE(platform.record().details("keychain.add").empty());
}

TEST_F(ServerDialogTest, ARefusedAddOfAListedAddressChangesNothing) {
    given({server("smb://nas/Share", "ann", true, false)});
    givenPassword("smb://nas/Share", "old");
    open();

    add(typing(" smb://nas/Share ", "bob", "typed"));

    EXPECT_EQ(ServerStore::load(), std::vector<ServerEntry>{server("smb://nas/Share", "ann", true, false)});
    EXPECT_EQ(passwordOf(platform, "smb://nas/Share"), "old");
    EXPECT_TRUE(platform.record().details("keychain.update").empty());
    EXPECT_EQ(table()->numberOfRows(), 1);
}

TEST_F(ServerDialogTest, AddingAppendsAtTheEndAndKeepsTheRowButtonsAsTheyWere) {
    given({server("smb://nas/A")});
    open();
    user().clickRow(*table(), 0);

    add(typing("smb://nas/B"));

    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{server("smb://nas/A"), server("smb://nas/B")}));
    EXPECT_EQ(serverText(1), "smb://nas/B");
    EXPECT_TRUE(rowButtonsEnabled());
    EXPECT_EQ(passwordCount(), 0u);
}

// What an edit leaves in the list and the password store.
struct EditCase {
    std::string name;
    std::optional<std::string> address, user, password;
    ServerEntry saved;
    std::map<std::string, std::string> passwords;
};

class EditingTest : public ServerDialogTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditingTest, LeavesTheListAndPasswordsAsExpected) {
    const EditCase& c = GetParam();
    given({server("smb://nas/Share", "ann", true, false)});
    givenPassword("smb://nas/Share", "old");
    open();

    edit(0, typing(c.address, c.user, c.password));

    EXPECT_EQ(ServerStore::load(), std::vector<ServerEntry>{c.saved});
    std::map<std::string, std::string> stored;
    for (const std::string address : {"smb://nas/Share", "smb://nas/Moved"})
        if (auto data = platform.keychain().storedData(KeychainHelper::kKeychainService, address)) stored[address] = *data;
    EXPECT_EQ(stored, c.passwords);
    EXPECT_EQ(serverText(0), c.saved.username.empty() ? c.saved.address : c.saved.address + "  [" + c.saved.username + "]");
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditingTest,
    ::testing::Values(
        EditCase{"onlyTheUserName", std::nullopt, "bob", std::nullopt, server("smb://nas/Share", "bob", true, false),
                 {{"smb://nas/Share", "old"}}},
        EditCase{"theAddressMovesThePassword", "smb://nas/Moved", std::nullopt, std::nullopt,
                 server("smb://nas/Moved", "ann", true, false), {{"smb://nas/Moved", "old"}}},
        EditCase{"aNewAddressAndAClearedPasswordLeaveNone", "smb://nas/Moved", std::nullopt, "",
                 server("smb://nas/Moved", "ann", true, false), {}},
        EditCase{"aClearedPasswordWithTheSameAddressStays", std::nullopt, std::nullopt, "",
                 server("smb://nas/Share", "ann", true, false), {{"smb://nas/Share", "old"}}},
        EditCase{"aNewPassword", std::nullopt, std::nullopt, "new", server("smb://nas/Share", "ann", true, false),
                 {{"smb://nas/Share", "new"}}},
        EditCase{"anEmptiedAddressChangesNothing", " \u3000", std::nullopt, "", server("smb://nas/Share", "ann", true, false),
                 {{"smb://nas/Share", "old"}}}),
    [](const ::testing::TestParamInfo<EditCase>& testInfo) { return testInfo.param.name; });

TEST_F(ServerDialogTest, TwoEntriesGivenOneAddressShareOnePassword) {
    given({server("smb://nas/A"), server("smb://nas/B")});
    givenPassword("smb://nas/A", "pa");
    givenPassword("smb://nas/B", "pb");
    open();

    edit(1, typing("smb://nas/A", std::nullopt, "shared"));

    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{server("smb://nas/A"), server("smb://nas/A")}));
    EXPECT_EQ(passwordOf(platform, "smb://nas/A"), "shared");
    EXPECT_EQ(passwordOf(platform, "smb://nas/B"), "<none>");
    EXPECT_EQ(passwordCount(), 1u);
}

TEST_F(ServerDialogTest, ADoubleClickOnARowEditsThatRow) {
    given({server("smb://nas/A"), server("smb://nas/B")});
    open();
    user().answerNextAlert(typing(std::nullopt, "bob"));

    ASSERT_TRUE(user().doubleClickRow(*table(), 1));

    EXPECT_EQ(lastAlert()->messageText(), "サーバーを編集");
    EXPECT_EQ(ServerStore::load(), (std::vector<ServerEntry>{server("smb://nas/A"), server("smb://nas/B", "bob")}));
}

TEST_F(ServerDialogTest, WhileTheDialogRunsTheWindowTakesNoClicks) {
    given({server("smb://nas/A")});
    open();
    bool clicked = true;
    AlertAnswer answer = cancelling(std::nullopt, std::nullopt);
    answer.whileShown = [&](platform::Alert&) { clicked = user().click(*checkbox(0, 0)); };
    add(answer);
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(ServerStore::load()[0].favorite);
}

// Addresses that cannot be mounted: the dialog comes back with the reason
// under the address field, and nothing is saved until the address is one.
struct RefusedAddressCase {
    std::string name;
    std::string address;
    std::string reasonKey;
};

class RefusedAddressTest : public ServerDialogTest, public ::testing::WithParamInterface<RefusedAddressCase> {};

TEST_P(RefusedAddressTest, TheDialogComesBackWithTheReasonAndSavesNothing) {
    const RefusedAddressCase& c = GetParam();
    open();
    std::string reasonShown;
    Rect addressFrame;
    AlertAnswer again = cancelling(std::nullopt, std::nullopt);
    again.whileShown = [&](platform::Alert& alert) {
        auto texts = viewsOfKind<platform::TextField>(alert.accessoryView());
        // The address label and field, then the reason right under the field.
        ASSERT_EQ(texts.size(), 7u);
        addressFrame = texts[1]->frame();
        EXPECT_EQ(texts[1]->stringValue(), c.address) << "the typed address is kept for mending";
        reasonShown = texts.back()->stringValue();
        EXPECT_EQ(texts.back()->textColor(), platform::ColorRole::systemRed);
        EXPECT_LT(texts.back()->frame().maxY(), addressFrame.origin.y + 0.5);
    };
    user().answerNextAlert(typing(c.address, "ann", "s3cretPW"));
    user().answerNextAlert(again);
    ASSERT_TRUE(user().click(*addButton()));

    EXPECT_EQ(user().shownAlerts().size(), 2u);
    EXPECT_EQ(reasonShown, platform.mainBundle().localizedString(c.reasonKey));
    EXPECT_EQ(addressFrame, Rect::make(86, 174, 270, 24));
    EXPECT_TRUE(ServerStore::load().empty());
    EXPECT_EQ(passwordCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, RefusedAddressTest,
    ::testing::Values(RefusedAddressCase{"NoScheme", "127.0.0.1/Public", "server.address.problem.no_scheme"},
                      RefusedAddressCase{"Script", "javascript:alert(1)", "server.address.problem.unsupported_scheme"},
                      RefusedAddressCase{"UnknownScheme", "nas:abc", "server.address.problem.unsupported_scheme"},
                      RefusedAddressCase{"OneSlash", "smb:/nas/s", "server.address.problem.no_server"},
                      RefusedAddressCase{"PortNotANumber", "smb://nas:abc/s", "server.address.problem.bad_port"},
                      RefusedAddressCase{"Space", "smb://nas/My Share", "server.address.problem.not_a_url"}),
    [](const auto& param) { return param.param.name; });

TEST_F(ServerDialogTest, AMendedAddressIsSavedOnTheSecondTry) {
    given({server("smb://nas/A")});
    open();
    user().answerNextAlert(typing("127.0.0.1/Public", "ann", "pw"));
    user().answerNextAlert(typing("smb://127.0.0.1/Public"));
    ASSERT_TRUE(user().click(*addButton()));

    EXPECT_EQ(ServerStore::load(),
              (std::vector<ServerEntry>{server("smb://nas/A"), server("smb://127.0.0.1/Public", "ann")}));
    EXPECT_EQ(passwordOf(platform, "smb://127.0.0.1/Public"), "pw");
}

TEST_F(ServerDialogTest, AnEditToAnAddressThatCannotBeMountedKeepsTheServerAsItWas) {
    given({server("smb://nas/Share", "ann")});
    givenPassword("smb://nas/Share", "old");
    open();
    edit(0, typing("nas/Share", std::nullopt, ""));

    EXPECT_EQ(ServerStore::load(), std::vector<ServerEntry>{server("smb://nas/Share", "ann")});
    EXPECT_EQ(passwordOf(platform, "smb://nas/Share"), "old");
}

// A password typed into the address, with "@" and ":" escaped or not, goes
// to the keychain under the address without it; the list never holds it.
struct AddressPasswordCase {
    std::string name;
    std::string typed;
    std::string savedAddress;
    std::string password;
};

class AddressPasswordTest : public ServerDialogTest, public ::testing::WithParamInterface<AddressPasswordCase> {};

TEST_P(AddressPasswordTest, GoesToTheKeychainAndNeverToTheList) {
    const AddressPasswordCase& c = GetParam();
    open();
    add(typing(c.typed, "", "field password"));

    EXPECT_EQ(ServerStore::load(), std::vector<ServerEntry>{server(c.savedAddress)});
    EXPECT_EQ(passwordOf(platform, c.savedAddress), c.password);
    EXPECT_EQ(passwordCount(), 1u);
    EXPECT_EQ(serverText(0), c.savedAddress);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressPasswordTest,
    ::testing::Values(
        AddressPasswordCase{"Plain", "smb://alice:Tr0ub4dor@nas/Share", "smb://alice@nas/Share", "Tr0ub4dor"},
        AddressPasswordCase{"AtInUserAndPassword", "smb://john@example.org:p@ssWORDx9@nas/Public",
                            "smb://john%40example.org@nas/Public", "p@ssWORDx9"},
        AddressPasswordCase{"ColonsInThePassword", "smb://bob:a:b@c:d@nas/Public", "smb://bob@nas/Public", "a:b@c:d"},
        AddressPasswordCase{"Escaped", "smb://john%40example.org:p%40ss%3Aw%2F9@nas/Public",
                            "smb://john%40example.org@nas/Public", "p@ss:w/9"},
        AddressPasswordCase{"NoUser", "afp://:Secr3tXYZ@mac.local/Back%20up", "afp://mac.local/Back%20up",
                            "Secr3tXYZ"}),
    [](const auto& param) { return param.param.name; });

// A password the keychain will not keep: the dialog stays, says why, and
// nothing is saved; once the keychain takes it, the server is added.
struct RefusedSaveCase {
    std::string name;
    std::int32_t status;
    std::string reasonKey;
};

class RefusedSaveTest : public ServerDialogTest, public ::testing::WithParamInterface<RefusedSaveCase> {};

TEST_P(RefusedSaveTest, KeepsTheDialogOpenWithTheReason) {
    open();
    platform.keychain().setFailure(GetParam().status);
    std::string reasonShown;
    AlertAnswer again = typing(std::nullopt);
    again.whileShown = [&](platform::Alert& alert) {
        EXPECT_TRUE(ServerStore::load().empty());
        reasonShown = viewsOfKind<platform::TextField>(alert.accessoryView()).back()->stringValue();
        platform.keychain().setFailure(std::nullopt);
    };
    user().answerNextAlert(typing("smb://nas/Share", "ann", "s3cret"));
    user().answerNextAlert(again);
    ASSERT_TRUE(user().click(*addButton()));

    EXPECT_EQ(reasonShown, platform.mainBundle().localizedString(GetParam().reasonKey));
    EXPECT_EQ(ServerStore::load(), std::vector<ServerEntry>{server("smb://nas/Share", "ann")});
    EXPECT_EQ(passwordOf(platform, "smb://nas/Share"), "s3cret");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, RefusedSaveTest,
    ::testing::Values(RefusedSaveCase{"Locked", platform::KeychainStatus::interactionNotAllowed,
                                      "keychain.save_failed.locked"},
                      RefusedSaveCase{"NoSecretService", platform::KeychainStatus::notAvailable,
                                      "keychain.save_failed.unavailable"}),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace lanterra::settingstest
