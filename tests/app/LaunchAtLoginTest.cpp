// The launch-at-login item: its check mark read back from the system, the
// toggle through the login-item service, and the System Events path of
// systems without one.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "platform/windows/Alert.h"
#include "platform/headless/services/HeadlessLoginItem.h"
#include "platform/headless/windows/WindowTracker.h"

namespace lanterra {
namespace {

using apptest::itemTitled;
using apptest::LaunchedAppTest;
using platform::ControlState;
using platform::LoginItemStatus;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kListScript = "tell application \"System Events\"\n    get name of every login item\nend tell";
const std::string kDeleteScript = "tell application \"System Events\"\n    delete login item \"Lanterra\"\nend tell";

class LaunchAtLoginTest : public LaunchedAppTest {
protected:
    platform::MenuItem& loginMenuItem() { return *itemTitled(openStatusMenu(), "ログイン時に起動"); }
    void chooseLoginItem() { platform.menus().choose(loginMenuItem()); }
    void useSystemWithoutService() { platform.processInfo().setOperatingSystemVersion({12, 7, 0}); }
    void answerLoginItemNames(std::vector<platform::EventDescriptor> names) {
        platform.scripts().answer("get name of every login item",
                              {platform::EventDescriptor::list(std::move(names)), std::nullopt});
    }
};

struct StatusCase {
    LoginItemStatus status;
    ControlState shown;
    std::string changeAsked;
};

class LoginItemServiceStatusTest : public LaunchAtLoginTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(LoginItemServiceStatusTest, OnlyEnabledChecksTheItemAndChoosingItFlipsThatReading) {
    platform.loginItemService().setStatus(GetParam().status);
    launch();
    EXPECT_EQ(loginMenuItem().state(), GetParam().shown);

    chooseLoginItem();
    EXPECT_THAT(platform.record().details(GetParam().changeAsked), ElementsAre("ok"));
    const bool nowRegistered = GetParam().changeAsked == "loginItem.register";
    EXPECT_EQ(delegate->loginItem->state(), nowRegistered ? ControlState::on : ControlState::off);
    EXPECT_THAT(platform.scripts().executed(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, LoginItemServiceStatusTest,
    ::testing::Values(StatusCase{LoginItemStatus::enabled, ControlState::on, "loginItem.unregister"},
                      StatusCase{LoginItemStatus::notRegistered, ControlState::off, "loginItem.register"},
                      StatusCase{LoginItemStatus::requiresApproval, ControlState::off, "loginItem.register"},
                      StatusCase{LoginItemStatus::notFound, ControlState::off, "loginItem.register"}));

TEST_F(LaunchAtLoginTest, AFailedRegistrationIsLoggedOnceShownWithTheSystemsReasonAndTheItemShowsTheRealStatus) {
    const platform::Error refusal{"SMAppServiceErrorDomain", 1, "Operation not permitted", {{"path", "/x"}}};
    platform.loginItemService().setRegisterError(refusal);
    launch();
    chooseLoginItem();

    EXPECT_THAT(platform.processLog().lines(), ElementsAre("Lanterra login item error: " + refusal.fullDescription()));
    const auto& alerts = platform.windows().shownAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->messageText(), "ログイン項目を変更できませんでした");
    // The reason the user reads is the system's message, not the log's record.
    EXPECT_EQ(alerts[0]->informativeText(), "Operation not permitted");
    ASSERT_EQ(alerts[0]->buttons().size(), 1u);
    EXPECT_EQ(alerts[0]->buttons()[0]->title(), "OK");
    EXPECT_EQ(delegate->loginItem->state(), ControlState::off);
}

TEST_F(LaunchAtLoginTest, AFailedUnregistrationLeavesTheItemChecked) {
    platform.loginItemService().setStatus(LoginItemStatus::enabled);
    platform.loginItemService().setUnregisterError(platform::Error{"NSPOSIXErrorDomain", 13, "denied", {}});
    launch();
    chooseLoginItem();
    EXPECT_THAT(platform.processLog().lines(), ElementsAre(::testing::StartsWith("Lanterra login item error: ")));
    EXPECT_EQ(delegate->loginItem->state(), ControlState::on);
}

TEST_F(LaunchAtLoginTest, WithoutTheServiceNoLoginItemsShowsUncheckedAndChoosingAddsTheBundle) {
    useSystemWithoutService();
    answerLoginItemNames({});
    launch();
    EXPECT_EQ(loginMenuItem().state(), ControlState::off);

    platform.menus().choose(*delegate->loginItem);
    const auto scripts = platform.scripts().executed();
    ASSERT_GE(scripts.size(), 2u);
    EXPECT_EQ(scripts[scripts.size() - 2],
              "tell application \"System Events\"\n    make login item at end with properties "
              "{path:\"/Applications/Lanterra.app\", hidden:false}\nend tell");
    EXPECT_EQ(scripts.back(), kListScript);  // the check mark read back after the change
    EXPECT_THAT(platform.record().details("loginItem.register"), IsEmpty());
}

TEST_F(LaunchAtLoginTest, ALoginItemNamedLanterraIsDeletedByNameWhateverItsPath) {
    useSystemWithoutService();
    answerLoginItemNames({platform::EventDescriptor::string("Mail"), platform::EventDescriptor::string("Lanterra")});
    launch();
    EXPECT_EQ(loginMenuItem().state(), ControlState::on);
    platform.menus().choose(*delegate->loginItem);
    EXPECT_THAT(platform.scripts().executed(), ::testing::Contains(kDeleteScript));
}

struct NamesCase {
    std::string name;
    std::optional<platform::EventDescriptor> result;
    ControlState shown;
};

class LegacyReadingTest : public LaunchAtLoginTest, public ::testing::WithParamInterface<NamesCase> {};

TEST_P(LegacyReadingTest, OnlyAListHoldingExactlyLanterraCountsAsRegistered) {
    useSystemWithoutService();
    platform.scripts().answer("get name of every login item", {GetParam().result, std::nullopt});
    launch();
    EXPECT_EQ(loginMenuItem().state(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Results, LegacyReadingTest,
    ::testing::Values(
        NamesCase{"OtherCase", platform::EventDescriptor::list({platform::EventDescriptor::string("lanterra")}),
                  ControlState::off},
        NamesCase{"NoStringValue",
                  platform::EventDescriptor::list({platform::EventDescriptor::list({}),
                                                   platform::EventDescriptor::string("Lanterra")}),
                  ControlState::on},
        NamesCase{"SingleString", platform::EventDescriptor::string("Lanterra"), ControlState::on},
        NamesCase{"NullDescriptor", platform::EventDescriptor::null(), ControlState::off},
        NamesCase{"NoResult", std::nullopt, ControlState::off}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(LaunchAtLoginTest, AFailedReadCountsAsNotRegistered) {
    useSystemWithoutService();
    platform.scripts().answer("get name of every login item",
                          {std::nullopt, platform::ScriptErrorInfo{-1743, "Not authorized"}});
    launch();
    EXPECT_EQ(loginMenuItem().state(), ControlState::off);
    EXPECT_THAT(platform.processLog().lines(), IsEmpty());
}

TEST_F(LaunchAtLoginTest, AFailedLegacyChangeIsLoggedWithTheErrorRecord) {
    useSystemWithoutService();
    answerLoginItemNames({});
    platform.scripts().answer("make login item", {std::nullopt, platform::ScriptErrorInfo{-1743, "Not authorized"}});
    launch();
    chooseLoginItem();
    EXPECT_THAT(platform.processLog().lines(),
                ElementsAre("Lanterra legacy login item error: " +
                            platform::ScriptErrorInfo{-1743, "Not authorized"}.description()));
    EXPECT_EQ(delegate->loginItem->state(), ControlState::off);
}

TEST_F(LaunchAtLoginTest, WithoutAScriptObjectNothingIsChanged) {
    useSystemWithoutService();
    answerLoginItemNames({});
    platform.scripts().refuse("make login item");
    launch();
    chooseLoginItem();
    EXPECT_THAT(platform.scripts().executed(), ::testing::Not(::testing::Contains(::testing::HasSubstr("make"))));
    EXPECT_THAT(platform.processLog().lines(), IsEmpty());
}

struct PathCase {
    std::string name;
    std::string bundlePath;
    std::string pathInScript;
};

class LegacyBundlePathTest : public LaunchAtLoginTest, public ::testing::WithParamInterface<PathCase> {};

// A quote in the path ends the script's string no earlier than the path does:
// the script names exactly the bundle, and none of the path runs as script.
TEST_P(LegacyBundlePathTest, TheBundlePathIsOneStringLiteralOfTheScript) {
    useSystemWithoutService();
    answerLoginItemNames({});
    platform.mainBundle().setBundlePath(GetParam().bundlePath);
    launch();
    chooseLoginItem();
    EXPECT_THAT(platform.scripts().executed(),
                ::testing::Contains("tell application \"System Events\"\n    make login item at end with properties "
                                    "{path:" +
                                    GetParam().pathInScript + ", hidden:false}\nend tell"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LegacyBundlePathTest,
    ::testing::Values(PathCase{"Spaces", "/Users/a b/Lanterra.app", R"("/Users/a b/Lanterra.app")"},
                      PathCase{"DoubleQuote", R"(/tmp/say "hi"/Lanterra.app)", R"("/tmp/say \"hi\"/Lanterra.app")"},
                      PathCase{"Injection", R"(/tmp/x", hidden:true}
do shell script "rm -rf ~" --/L.app)",
                               R"("/tmp/x\", hidden:true}
do shell script \"rm -rf ~\" --/L.app")"},
                      PathCase{"Backslash", R"(/tmp/a\"b\/L.app)", R"("/tmp/a\\\"b\\/L.app")"}),
    [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
}  // namespace lanterra
