// The About item of the status menu: the panel with the intro page and the
// updater's check behind its second button.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "install/about/AboutLogoButton.h"
#include "platform/windows/Alert.h"
#include "platform/headless/windows/WindowTracker.h"

namespace lanterra {
namespace {

using apptest::itemTitled;
using apptest::LaunchedAppTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AboutPanelTest : public LaunchedAppTest {
protected:
    void chooseAbout(std::size_t button, std::function<void(platform::Alert&)> user = {}) {
        platform.windowTracker().answerNextAlert({.button = button, .whileShown = std::move(user)});
        platform.choose(*itemTitled(openStatusMenu(), "menu.about"));
    }
};

TEST_F(AboutPanelTest, TheMenuItemShowsThePanelAndItsSecondButtonAsksTheUpdater) {
    launch();
    chooseAbout(1);
    ASSERT_EQ(platform.windowTracker().shownAlerts().size(), 1u);
    EXPECT_EQ(platform.windowTracker().shownAlerts()[0]->messageText(), "Lanterra");
    EXPECT_EQ(platform.events("updater.check").size(), 1u);

    chooseAbout(0);
    EXPECT_EQ(platform.events("updater.check").size(), 1u);
}

TEST_F(AboutPanelTest, TheLogoOpensTheReadmeOfTheResourcesOrElseTheOneBesideTheProgram) {
    platform.setImageFile("/Applications/Lanterra.app/Contents/Resources/AppsLogo.png", {68, 68});
    launch();
    auto clickLogo = [this](platform::Alert& alert) {
        auto logo = std::dynamic_pointer_cast<AboutLogoButton>(alert.accessoryView()->subviews().at(0));
        ASSERT_TRUE(logo);
        platform.windowTracker().click(*logo);
    };
    chooseAbout(0, clickLogo);
    platform.setResourceAvailable("README", "md", true);
    chooseAbout(0, clickLogo);
    EXPECT_THAT(platform.openedUrls(),
                ElementsAre(platform::Url::fileUrl("/Applications/Lanterra.app/README.md"),
                            platform::Url::fileUrl("/Applications/Lanterra.app/Contents/Resources/README.md")));
}

}  // namespace
}  // namespace lanterra
