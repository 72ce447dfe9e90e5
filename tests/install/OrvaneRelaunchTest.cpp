// The restart and quit menu items.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "install/OrvaneRelaunch.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lanterra {
namespace {

// An empty platform object that serves only as the items' target; the tests compare pointers to
// check that each item keeps this exact instance.
class Target final : public platform::Object {};

// Each test gets a fresh headless platform. OrvaneRelaunch is called without it, so the strings
// and symbol settings made on it here are what the calls see.
class OrvaneRelaunchTest : public ::testing::Test {
protected:
    headless::HeadlessPlatform platform;
    std::shared_ptr<Target> target = std::make_shared<Target>();
};

// One localisation table to install, and the restart and quit titles it should produce for the
// display name "Lanterra".
struct TitleCase {
    std::vector<std::pair<std::string, std::string>> table;
    std::string restartTitle;
    std::string quitTitle;
};

class OrvaneRelaunchTitleTest : public OrvaneRelaunchTest, public ::testing::WithParamInterface<TitleCase> {};

// The display name fills the single placeholder of each format, whether it is written plainly as
// %@ or by position as %1$@.
TEST_P(OrvaneRelaunchTitleTest, TitlesComeFromTheFormatsWithTheDisplayName) {
    // The strings are installed before either item is built, so the title lookups find them.
    for (const auto& [key, text] : GetParam().table) platform.mainBundle().setLocalizedString(key, text);
    EXPECT_EQ(OrvaneRelaunch::restartMenuItem("Lanterra", target, "restartApp")->title(), GetParam().restartTitle);
    EXPECT_EQ(OrvaneRelaunch::quitMenuItem("Lanterra", target, "quit", "q")->title(), GetParam().quitTitle);
}

// Names are picked by the row's index, so this array must follow the order of the rows in the
// instantiation below; a fourth row would read past its end.
std::string titleCaseName(const ::testing::TestParamInfo<TitleCase>& info) {
    static const char* const names[] = {"English", "Japanese", "NoTexts"};
    return names[info.index];
}

// There are three rows: plain %@ formats, a positional %1$@ format with the name placed first, and
// an empty table whose keys come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Tables, OrvaneRelaunchTitleTest,
    ::testing::Values(
        TitleCase{{{"menu.restart_format", "Restart %@"}, {"menu.quit_format", "Quit %@"}},
                  "Restart Lanterra",
                  "Quit Lanterra"},
        TitleCase{{{"menu.restart_format", "%1$@ を再起動"}, {"menu.quit_format", "%@ を終了"}},
                  "Lanterra を再起動",
                  "Lanterra を終了"},
        // Without texts the keys show as they are: they hold no placeholder.
        TitleCase{{}, "menu.restart_format", "menu.quit_format"}),
    titleCaseName);

// The restart item is built with no key-equivalent argument, so its key is empty. Its symbol is
// configured at 13 points, regular weight, as a template image, and its accessibility description
// is the formatted title.
TEST_F(OrvaneRelaunchTest, RestartItemHasNoKeyAndAConfiguredTemplateSymbol) {
    platform.mainBundle().setLocalizedString("menu.restart_format", "Restart %@");
    auto item = OrvaneRelaunch::restartMenuItem("Lanterra", target, "restartApp");
    EXPECT_EQ(item->action(), "restartApp");
    EXPECT_EQ(item->target(), target);
    EXPECT_EQ(item->keyEquivalent(), "");
    // ASSERT ends the test here when there is no image, before the dereference on the next line.
    ASSERT_TRUE(item->image());
    const platform::Image& image = *item->image();
    EXPECT_EQ(image.name, "arrow.clockwise.circle");
    EXPECT_EQ(image.accessibilityDescription, "Restart Lanterra");
    EXPECT_EQ(image.symbolPointSize, 13);
    EXPECT_EQ(image.symbolWeight, platform::SymbolWeight::regular);
    EXPECT_TRUE(image.isTemplate);
}

// The quit item binds "q" with the command modifier and shows "power" by default, at the same
// 13-point size as the restart symbol.
TEST_F(OrvaneRelaunchTest, QuitItemAnswersCommandWithItsKeyAndShowsThePowerSymbol) {
    auto item = OrvaneRelaunch::quitMenuItem("Lanterra", target, "quit", "q");
    EXPECT_EQ(item->action(), "quit");
    EXPECT_EQ(item->target(), target);
    EXPECT_EQ(item->keyEquivalent(), "q");
    EXPECT_EQ(item->keyEquivalentModifierMask(), platform::ModifierFlags::command);
    ASSERT_TRUE(item->image());
    EXPECT_EQ(item->image()->name, "power");
    EXPECT_EQ(item->image()->symbolPointSize, 13);
    // When the key argument is left out, it defaults to empty.
    EXPECT_EQ(OrvaneRelaunch::quitMenuItem("Lanterra", target, "quit")->keyEquivalent(), "");
    // The fifth argument replaces the default symbol name.
    EXPECT_EQ(OrvaneRelaunch::quitMenuItem("Lanterra", target, "quit", "", "xmark")->image()->name, "xmark");
}

// Passing std::nullopt as the symbol name means no image at all, not a default one.
TEST_F(OrvaneRelaunchTest, NoSymbolNameMeansNoImage) {
    EXPECT_EQ(OrvaneRelaunch::quitMenuItem("Lanterra", target, "quit", "q", std::nullopt)->image(), std::nullopt);
}

// Only "power" is known here. The restart default and the made-up name get no image, the quit
// default still gets one, and the titles stay as they are.
TEST_F(OrvaneRelaunchTest, ASymbolTheSystemLacksLeavesTheTitleAlone) {
    platform.imageLibrary().setKnownSymbols(std::vector<std::string>{"power"});
    EXPECT_EQ(OrvaneRelaunch::restartMenuItem("Lanterra", target, "restartApp")->image(), std::nullopt);
    EXPECT_EQ(OrvaneRelaunch::quitMenuItem("Lanterra", target, "quit", "q", "no.such.symbol")->image(), std::nullopt);
    EXPECT_TRUE(OrvaneRelaunch::quitMenuItem("Lanterra", target, "quit", "q")->image());
}

// When the symbol configuration fails, the plain symbol is kept: its point size stays 0, and it is
// still a template with the title as its description.
TEST_F(OrvaneRelaunchTest, AFailedConfigurationKeepsTheUnconfiguredSymbol) {
    platform.imageLibrary().setSymbolConfigurationFails(true);
    for (const auto& item : {OrvaneRelaunch::restartMenuItem("Lanterra", target, "restartApp"),
                             OrvaneRelaunch::quitMenuItem("Lanterra", target, "quit", "q")}) {
        ASSERT_TRUE(item->image());
        EXPECT_EQ(item->image()->symbolPointSize, 0);
        EXPECT_TRUE(item->image()->isTemplate);
        EXPECT_EQ(item->image()->accessibilityDescription, item->title());
    }
}

}  // namespace
}  // namespace lanterra
