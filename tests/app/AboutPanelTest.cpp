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

// Each test launches the delegate and opens the About panel from the status menu.
class AboutPanelTest : public LaunchedAppTest {
protected:
    // Queues the answer before choosing the item: `button` is the index pressed, and `user` acts
    // on the alert while it is shown.
    void chooseAbout(std::size_t button, std::function<void(platform::Alert&)> user = {}) {
        platform.windows().answerNextAlert({.button = button, .whileShown = std::move(user)});
        platform.menus().choose(*itemTitled(openStatusMenu(), "menu.about"));
    }
};

TEST_F(AboutPanelTest, TheMenuItemShowsThePanelAndItsSecondButtonAsksTheUpdater) {
    launch();
    chooseAbout(1);
    ASSERT_EQ(platform.windows().shownAlerts().size(), 1u);
    EXPECT_EQ(platform.windows().shownAlerts()[0]->messageText(), "Lanterra");
    // Button 1 triggers one check, and pressing button 0 afterwards leaves the count at one, so
    // only the second button asks the updater.
    EXPECT_EQ(platform.record().details("updater.check").size(), 1u);

    chooseAbout(0);
    EXPECT_EQ(platform.record().details("updater.check").size(), 1u);
}

TEST_F(AboutPanelTest, TheLogoOpensTheReadmeOfTheResourcesOrElseTheOneBesideTheProgram) {
    platform.imageLibrary().setImageFile("/Applications/Lanterra.app/Contents/Resources/AppsLogo.png", {68, 68});
    launch();
    auto clickLogo = [this](platform::Alert& alert) {
        // The logo is expected as the first subview of the alert's accessory view.
        auto logo = std::dynamic_pointer_cast<AboutLogoButton>(alert.accessoryView()->subviews().at(0));
        ASSERT_TRUE(logo);
        platform.windows().click(*logo);
    };
    // The first click comes before the resources hold a README, so it opens the one beside the
    // bundle; after `setResourceAvailable` the second click opens the one in Resources, the order
    // ElementsAre checks.
    chooseAbout(0, clickLogo);
    platform.mainBundle().setResourceAvailable("README", "md", true);
    chooseAbout(0, clickLogo);
    EXPECT_THAT(platform.workspace().openedUrls(),
                ElementsAre(platform::Url::fileUrl("/Applications/Lanterra.app/README.md"),
                            platform::Url::fileUrl("/Applications/Lanterra.app/Contents/Resources/README.md")));
}

}  // namespace
}  // namespace lanterra
