#include "platform/desktop/services/workspace/ThemeImageLibrary.h"

#include <gtest/gtest.h>

namespace lanterra::desktop {
namespace {

TEST(ThemeImageLibraryTest, knowsTheProgramsSymbolsByTheirThemeIcons) {
    ThemeImageLibrary library;
    auto power = library.systemSymbolImage("power", "Quit Lanterra");
    ASSERT_TRUE(power.has_value());
    EXPECT_EQ(power->name, "system-shutdown");
    EXPECT_EQ(power->accessibilityDescription, "Quit Lanterra");

    auto restart = library.systemSymbolImage("arrow.clockwise.circle", "Restart Lanterra");
    ASSERT_TRUE(restart.has_value());
    EXPECT_EQ(restart->name, "view-refresh");

    EXPECT_EQ(library.systemSymbolImage("no.such.symbol", "x"), std::nullopt);
    EXPECT_EQ(library.systemSymbolImage("", "x"), std::nullopt);
}

TEST(ThemeImageLibraryTest, aConfiguredSymbolKeepsItsPointSizeAndWeight) {
    ThemeImageLibrary library;
    auto power = library.systemSymbolImage("power", "Quit");
    ASSERT_TRUE(power.has_value());
    auto configured = library.withSymbolConfiguration(*power, 13, platform::SymbolWeight::regular);
    ASSERT_TRUE(configured.has_value());
    EXPECT_EQ(configured->name, "system-shutdown");
    EXPECT_EQ(configured->symbolPointSize, 13);
    EXPECT_EQ(configured->symbolWeight, platform::SymbolWeight::regular);
    EXPECT_EQ(configured->size, (platform::Size{13, 13}));
    EXPECT_EQ(configured->accessibilityDescription, "Quit");

    auto bold = library.withSymbolConfiguration(*power, 20, platform::SymbolWeight::bold);
    ASSERT_TRUE(bold.has_value());
    EXPECT_EQ(bold->symbolWeight, platform::SymbolWeight::bold);
    EXPECT_EQ(library.withSymbolConfiguration(*power, 0, platform::SymbolWeight::regular), std::nullopt);
}

}  // namespace
}  // namespace lanterra::desktop
