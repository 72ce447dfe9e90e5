// The About panel: its texts from the bundle's information, the logo strip
// and its button, and the update button.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/about/AboutLogoButton.h"
#include "install/about/OrvaneAppAbout.h"
#include "platform/windows/Alert.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/windows/WindowTracker.h"

namespace lanterra {
namespace {

using platform::Rect;

// The logo's path inside the bundle's resources. The fixture registers a picture file at exactly
// this path.
const std::string kLogoPath = "/Applications/Lanterra.app/Contents/Resources/AppsLogo.png";
// The introduction passed to show(); a click on the logo must open exactly this URL.
const platform::Url kIntro = platform::Url::fileUrl("/usr/share/lanterra/README.md");

class OrvaneAppAboutTest : public ::testing::Test {
protected:
    // The strings and version values every test relies on, plus a square 68×68 logo. Tests that
    // need other values remove or override these.
    OrvaneAppAboutTest() {
        platform.mainBundle().setLocalizedString("about.format", "Version %@ (build %@)");
        platform.mainBundle().setLocalizedString("button.ok", "OK");
        platform.mainBundle().setLocalizedString("about.check_updates", "Check for Updates…");
        platform.mainBundle().setLocalizedString("about.open_intro", "Open the introduction");
        platform.mainBundle().setInfoDictionaryValue("CFBundleShortVersionString", "1.4");
        platform.mainBundle().setInfoDictionaryValue("CFBundleVersion", "212");
        platform.imageLibrary().setImageFile(kLogoPath, {68, 68});
    }

    // Shows the panel; `user` acts while it is up, then `button` answers it.
    std::shared_ptr<platform::Alert> show(std::size_t button = 0, std::function<void(platform::Alert&)> user = {},
                                          bool withUpdateAction = true) {
        // The answer is queued before OrvaneAppAbout::show, because the tracker uses it while the
        // panel is up during that call. The `user` callback runs first, then `button` closes the
        // panel.
        tracker().answerNextAlert({.button = button, .whileShown = std::move(user)});
        // An empty std::function stands for "no update action", which leaves the panel with only
        // the OK button.
        std::function<void()> check;
        if (withUpdateAction) check = [this] { ++checks; };
        OrvaneAppAbout::show("Lanterra", kIntro, check);
        // show() pushes the panel it just displayed, so it is the last one in the list.
        return tracker().shownAlerts().back();
    }
    headless::WindowTracker& tracker() { return platform.windows(); }
    // Returns the logo only when the strip holds exactly one subview and that subview is an
    // AboutLogoButton; otherwise it returns nullptr, so callers can assert on it.
    static std::shared_ptr<AboutLogoButton> logoOf(const platform::Alert& alert) {
        if (!alert.accessoryView() || alert.accessoryView()->subviews().size() != 1) return nullptr;
        return std::dynamic_pointer_cast<AboutLogoButton>(alert.accessoryView()->subviews()[0]);
    }

    headless::HeadlessPlatform platform;
    int checks = 0;
};

// The informative text is the format filled with the short version, then the build, followed by a
// blank line and the notice.
TEST_F(OrvaneAppAboutTest, ThePanelGivesNameVersionBuildAndNotice) {
    platform.mainBundle().setInfoDictionaryValue("NSHumanReadableCopyright", "© The Lanterra developers");
    const auto alert = show();
    EXPECT_EQ(alert->messageText(), "Lanterra");
    EXPECT_EQ(alert->informativeText(), "Version 1.4 (build 212)\n\n© The Lanterra developers");
    EXPECT_EQ(alert->alertStyle(), platform::AlertStyle::informational);
}

// One row: the info values to set, whether the about.format string is installed, and the
// informative text expected.
struct TextCase {
    std::string name;
    std::vector<std::pair<std::string, std::string>> info;
    bool withTexts;
    std::string informative;
};

class AboutTextTest : public ::testing::TestWithParam<TextCase> {
protected:
    headless::HeadlessPlatform platform;
};

// All three keys are removed first, so only the row's values are present; the fixture's values do
// not apply to this separate suite.
TEST_P(AboutTextTest, InformativeText) {
    for (const char* key : {"CFBundleShortVersionString", "CFBundleVersion", "NSHumanReadableCopyright"})
        platform.mainBundle().removeInfoDictionaryValue(key);
    if (GetParam().withTexts) platform.mainBundle().setLocalizedString("about.format", "Version %@ (build %@)");
    for (const auto& [key, value] : GetParam().info) platform.mainBundle().setInfoDictionaryValue(key, value);
    // An empty answer presses the default button, so show() returns.
    platform.windows().answerNextAlert({});
    OrvaneAppAbout::show("Lanterra", kIntro, {});
    EXPECT_EQ(platform.windows().shownAlerts().at(0)->informativeText(), GetParam().informative);
}

// Missing values print as "?", an empty notice adds no line feeds, and a missing format shows its
// key with the notice after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AboutTextTest,
    ::testing::Values(
        TextCase{"MissingValuesShowAsQuestionMarks", {}, true, "Version ? (build ?)"},
        // An empty notice adds nothing, not even the line feeds.
        TextCase{"AnEmptyNoticeAddsNothing",
                 {{"CFBundleShortVersionString", "2.0"}, {"CFBundleVersion", "7"}, {"NSHumanReadableCopyright", ""}},
                 true,
                 "Version 2.0 (build 7)"},
        // Without a text the key shows, with the notice after it.
        TextCase{"WithoutTheFormatTheKeyShows",
                 {{"CFBundleShortVersionString", "2.0"}, {"NSHumanReadableCopyright", "Notice"}},
                 false,
                 "about.format\n\nNotice"}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return param.param.name; });

// The size of the picture file, and the width both the strip and the logo should end up with.
struct LogoCase {
    std::string name;
    platform::Size loaded;
    double stripWidth;
};

class AboutLogoLayoutTest : public OrvaneAppAboutTest, public ::testing::WithParamInterface<LogoCase> {};

// The logo is scaled to 34 points high, keeping its proportions, inside a 42-point strip with 4
// points above and below. For example, 136×68 becomes 68×34.
TEST_P(AboutLogoLayoutTest, TheLogoIs34PointsHighInAStrip42High) {
    platform.imageLibrary().setImageFile(kLogoPath, GetParam().loaded);
    const auto alert = show();
    ASSERT_NE(alert->accessoryView(), nullptr);
    const double width = GetParam().stripWidth;
    EXPECT_EQ(alert->accessoryView()->frame(), Rect::make(0, 0, width, 42));
    const auto logo = logoOf(*alert);
    ASSERT_NE(logo, nullptr);
    // Centred, 4 points from the top and from the bottom.
    EXPECT_EQ(logo->frame(), Rect::make(0, 4, width, 34));
    ASSERT_TRUE(logo->image());
    EXPECT_EQ(logo->image()->size, (platform::Size{width, 34}));
    EXPECT_EQ(logo->image()->name, kLogoPath);
}

// With a height of 0 the divisor is taken as 1, so a 2-point-wide picture becomes 2 × 34 = 68
// points wide.
INSTANTIATE_TEST_SUITE_P(Logos, AboutLogoLayoutTest,
                         ::testing::Values(LogoCase{"Square68", {68, 68}, 34}, LogoCase{"Wide136x68", {136, 68}, 68},
                                           // Scaled with the divisor 1: 34 times as wide.
                                           LogoCase{"HeightZero", {2, 0}, 68}),
                         [](const ::testing::TestParamInfo<LogoCase>& param) { return param.param.name; });

// When the strip is widened to 300, the logo stays 34 wide and is centred: x = (300 − 34) / 2 =
// 133.
TEST_F(OrvaneAppAboutTest, TheStripKeepsTheLogoCentredWhenTheAlertWidensIt) {
    const auto alert = show();
    alert->accessoryView()->setFrame(Rect::make(0, 0, 300, 42));
    EXPECT_EQ(logoOf(*alert)->frame(), Rect::make(133, 4, 34, 34));
}

// Without the resource there is no accessory view, so no empty strip is shown.
TEST_F(OrvaneAppAboutTest, WithoutAReadableLogoThePanelHasNoStrip) {
    platform.mainBundle().setResourceAvailable("AppsLogo", "png", false);
    EXPECT_EQ(show()->accessoryView(), nullptr);

    // The resource is there, but no picture can be read from it.
    platform.mainBundle().setResourceAvailable("AppsLogo", "png", true);
    // Moving the bundle points the resource away from kLogoPath, where the only picture file is
    // registered, so nothing can be read.
    platform.mainBundle().setBundlePath("/Applications/Other.app");
    EXPECT_EQ(show()->accessoryView(), nullptr);
}

// Everything is checked while the panel is up. The cursor is probed at the logo's centre (17, 17),
// and the cursor rect covers its full 34×34 bounds.
TEST_F(OrvaneAppAboutTest, TheLogoIsAnImageOnlyLinkWithTooltipAndPointingHand) {
    std::shared_ptr<AboutLogoButton> logo;
    platform::Cursor overLogo = platform::Cursor::arrow;
    show(0, [&](platform::Alert& alert) {
        logo = logoOf(alert);
        ASSERT_NE(logo, nullptr);
        overLogo = tracker().cursorOver(*logo, {17, 17});
        // The click is handled by the logo itself, and it opens kIntro.
        EXPECT_TRUE(tracker().click(*logo));
    });
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->toolTip(), "Open the introduction");
    EXPECT_EQ(logo->title(), "");
    EXPECT_EQ(logo->imagePosition(), platform::ImagePosition::imageOnly);
    EXPECT_FALSE(logo->isBordered());
    EXPECT_EQ(overLogo, platform::Cursor::pointingHand);
    EXPECT_EQ(logo->cursorRects(), (std::vector<platform::CursorRect>{{Rect::make(0, 0, 34, 34),
                                                                       platform::Cursor::pointingHand}}));
    // Exactly one URL is opened. The update action is not called, and the panel is closed only by
    // the queued answer.
    EXPECT_THAT(platform.workspace().openedUrls(), ::testing::ElementsAre(kIntro));
    // The panel stays up: only its buttons close it.
    EXPECT_EQ(checks, 0);
}

// Button 0 is OK and button 1 starts the check; each call to show() here answers a fresh panel.
TEST_F(OrvaneAppAboutTest, OnlyTheSecondButtonStartsTheCheck) {
    const auto alert = show(0);
    ASSERT_EQ(alert->buttons().size(), 2u);
    EXPECT_EQ(alert->buttons()[0]->title(), "OK");
    EXPECT_EQ(alert->buttons()[1]->title(), "Check for Updates…");
    EXPECT_EQ(checks, 0);
    show(1);
    EXPECT_EQ(checks, 1);
}

// With no update action, the check button is left out altogether.
TEST_F(OrvaneAppAboutTest, WithoutAnUpdateActionThereIsOneButton) {
    const auto alert = show(0, {}, false);
    ASSERT_EQ(alert->buttons().size(), 1u);
    EXPECT_EQ(alert->buttons()[0]->title(), "OK");
}

}  // namespace
}  // namespace lanterra
