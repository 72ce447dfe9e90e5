// Directory submenus: the dwell before a directory is read, the listing with
// its order, limit and markers, and openFile:.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <cstdio>

#include "app/AppTestSupport.h"
#include "app/DirectoryMenu.h"

namespace lanterra {
namespace {

using apptest::describe;
using apptest::LaunchedAppTest;
using apptest::networkVolume;
using apptest::titles;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::string kShare = "/Volumes/Share";

headless::VirtualFile file(const std::string& path) { return headless::VirtualFile{path, false, {}, {}, {}}; }

std::string numbered(const char* prefix, int number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%03d", prefix, number);
    return buffer;
}

class DirectoryMenuTest : public LaunchedAppTest {
protected:
    void SetUp() override {
        platform.files().addVolume(networkVolume(kShare, "Share"));
        launch();
        platform.clock().drain();
    }

    // Opens the status menu and the volume's submenu, as the pointer
    // reaching it does.
    DirectoryMenu& openVolumeSubmenu() {
        auto& menu = openStatusMenu();
        volumeItem = menu.itemAt(3);
        platform.menus().openSubmenu(*volumeItem);
        return static_cast<DirectoryMenu&>(*volumeItem->submenu());
    }

    // Opens the volume's submenu and waits long enough for it to load.
    DirectoryMenu& loadedVolumeSubmenu() {
        auto& submenu = openVolumeSubmenu();
        platform.clock().advance(0.5);
        return submenu;
    }

    std::shared_ptr<platform::MenuItem> volumeItem;
};

TEST_F(DirectoryMenuTest, ReadsTheDirectoryOnlyAfterHalfASecondOpen) {
    platform.files().addFile(file(kShare + "/report.pdf"));
    auto& submenu = openVolumeSubmenu();
    EXPECT_THAT(describe(submenu), ElementsAre("\u2026 [disabled]"));

    platform.clock().advance(0.49);
    EXPECT_EQ(platform.files().listingCount(kShare), 0);
    EXPECT_FALSE(submenu.loaded);
    EXPECT_THAT(titles(submenu), ElementsAre("\u2026"));

    platform.clock().advance(0.01);
    EXPECT_EQ(platform.files().listingCount(kShare), 1);
    EXPECT_TRUE(submenu.loaded);
    EXPECT_EQ(submenu.dwellTimer, nullptr);
    EXPECT_THAT(titles(submenu), ElementsAre("Finderで開く", "---", "report.pdf"));
    EXPECT_EQ(platform.menus().redrawCount(submenu), 1);  // the open submenu shows its items at once
}

TEST_F(DirectoryMenuTest, ClosingDuringTheDwellCancelsAndReopeningStartsAfresh) {
    platform.files().addFile(file(kShare + "/report.pdf"));
    auto& submenu = openVolumeSubmenu();
    platform.clock().advance(0.3);
    platform.menus().closeMenu(submenu);
    EXPECT_EQ(submenu.dwellTimer, nullptr);
    platform.clock().advance(5);
    EXPECT_EQ(platform.files().listingCount(kShare), 0);
    EXPECT_THAT(titles(submenu), ElementsAre("\u2026"));

    platform.menus().openSubmenu(*volumeItem);
    platform.clock().advance(0.3);
    EXPECT_EQ(platform.files().listingCount(kShare), 0);  // the wait began again at the reopening
    platform.clock().advance(0.2);
    EXPECT_EQ(platform.files().listingCount(kShare), 1);
}

TEST_F(DirectoryMenuTest, ALoadedSubmenuIsReadOncePerOpeningOfTheStatusMenu) {
    platform.files().addFile(file(kShare + "/report.pdf"));
    auto& submenu = loadedVolumeSubmenu();
    const auto items = describe(submenu);

    platform.menus().closeMenu(submenu);
    platform.menus().openSubmenu(*volumeItem);
    platform.clock().advance(2);
    EXPECT_EQ(platform.files().listingCount(kShare), 1);
    EXPECT_EQ(describe(submenu), items);

    // A new opening of the status menu builds new, unloaded submenus.
    auto& fresh = openVolumeSubmenu();
    EXPECT_NE(&fresh, &submenu);
    EXPECT_THAT(titles(fresh), ElementsAre("\u2026"));
    platform.clock().advance(0.5);
    EXPECT_EQ(platform.files().listingCount(kShare), 2);
}

TEST_F(DirectoryMenuTest, FoldersComeFirstThenFilesInLocalizedCaseInsensitiveOrder) {
    for (const char* name : {"b", "A", "c"}) platform.files().addFile(file(kShare + "/" + name));
    platform.files().addDirectory(kShare + "/z");
    auto& submenu = loadedVolumeSubmenu();
    EXPECT_THAT(titles(submenu), ElementsAre("Finderで開く", "---", "z", "A", "b", "c"));

    auto folder = submenu.itemAt(2);
    EXPECT_EQ(folder->action(), std::nullopt);
    ASSERT_TRUE(folder->image());
    EXPECT_EQ(folder->image()->size, (platform::Size{16, 16}));
    auto child = std::dynamic_pointer_cast<DirectoryMenu>(folder->submenu());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->directoryURL->path(), kShare + "/z");
    EXPECT_FALSE(child->loaded);
    EXPECT_EQ(child->delegate(), delegate);
    EXPECT_THAT(titles(*child), ElementsAre("\u2026"));  // nothing below is read
    EXPECT_EQ(platform.files().listingCount(kShare + "/z"), 0);

    auto fileItem = submenu.itemAt(3);
    EXPECT_EQ(fileItem->action(), "openFile:");
    EXPECT_EQ(fileItem->target(), delegate);
    EXPECT_EQ(fileItem->keyEquivalent(), "");
    ASSERT_TRUE(fileItem->image());
    EXPECT_EQ(fileItem->image()->size, (platform::Size{16, 16}));
    const auto* url = std::any_cast<platform::Url>(&fileItem->representedObject());
    ASSERT_NE(url, nullptr);
    EXPECT_EQ(url->path(), kShare + "/A");
}

// Names that differ only in case order the same to the user; they still
// show in one order, whatever order the directory lists them in.
TEST_F(DirectoryMenuTest, NamesThatDifferOnlyInCaseShowInTheOrderOfTheirCharacters) {
    for (const char* name : {"notes", "b", "NOTES", "a", "Notes"}) platform.files().addFile(file(kShare + "/" + name));
    auto& submenu = loadedVolumeSubmenu();
    EXPECT_THAT(titles(submenu), ElementsAre("Finderで開く", "---", "a", "b", "NOTES", "Notes", "notes"));
}

TEST_F(DirectoryMenuTest, FolderSubmenusLoadAfterTheirOwnDwell) {
    platform.files().addFile(file(kShare + "/Projects/plan.txt"));
    auto& submenu = loadedVolumeSubmenu();
    auto folder = submenu.itemAt(2);
    ASSERT_EQ(folder->title(), "Projects");

    platform.menus().openSubmenu(*folder);
    platform.clock().advance(0.5);
    EXPECT_THAT(titles(*folder->submenu()), ElementsAre("Finderで開く", "---", "plan.txt"));
}

// A share that stops answering must hold one reader, not every one: all
// listings of one volume, its folders' too, are read in that volume's lane.
TEST_F(DirectoryMenuTest, ListingsOfAVolumeAndOfItsFoldersRunInTheVolumesLane) {
    platform.files().addVolume(networkVolume("/Volumes/Zeta", "Zeta"));
    platform.files().addFile(file(kShare + "/Projects/plan.txt"));
    platform.files().addFile(file("/Volumes/Zeta/notes.txt"));

    auto& submenu = loadedVolumeSubmenu();
    platform.menus().openSubmenu(*submenu.itemAt(2));
    platform.clock().advance(0.5);
    auto& menu = openStatusMenu();
    platform.menus().openSubmenu(*menu.itemAt(5));
    platform.clock().advance(0.5);

    EXPECT_THAT(platform.backgroundWork().startedLanes(),
                ElementsAre("volume file:///Volumes/Share/", "volume file:///Volumes/Share/",
                            "volume file:///Volumes/Zeta/"));
}

TEST_F(DirectoryMenuTest, TheLocalizedNameWinsAndAnUnreadableEntryIsAFileUnderItsUrlName) {
    platform.files().addFile(headless::VirtualFile{kShare + "/raw1", false, std::string("Shown"), std::string("Other"), {}});
    // Without a localized name, the name; with neither, the last component.
    platform.files().addFile(headless::VirtualFile{kShare + "/raw2", false, {}, std::string("Named"), {},
                                        /*hasLocalizedName=*/false});
    platform.files().addFile(headless::VirtualFile{kShare + "/raw3", false, {}, {}, {}, /*hasLocalizedName=*/false,
                                        /*hasName=*/false});
    // Values that cannot be read: a file under the last component, even
    // when it is a folder.
    platform.files().addFile(headless::VirtualFile{kShare + "/Unreadable Folder", true, {}, {},
                                        platform::Error{"NSCocoaErrorDomain", 257, "no", {}}});
    auto& submenu = loadedVolumeSubmenu();
    EXPECT_THAT(describe(submenu), ElementsAre("Finderで開く -> openFile:", "---", "Named -> openFile:",
                                               "raw3 -> openFile:", "Shown -> openFile:",
                                               "Unreadable Folder -> openFile:"));
    // It keeps the URL the listing gave it, a folder's.
    const auto& unreadable = submenu.items().back();
    EXPECT_EQ(std::any_cast<platform::Url>(unreadable->representedObject()).string(),
              "file:///Volumes/Share/Unreadable%20Folder/");
    EXPECT_EQ(std::any_cast<platform::Url>(submenu.items()[2]->representedObject()).string(),
              "file:///Volumes/Share/raw2");
}

struct LimitCase {
    int folders;
    int files;
    int hidden;
    std::vector<std::string> tail;  // the last items of the submenu
    size_t itemCount;
};

std::ostream& operator<<(std::ostream& out, const LimitCase& limit) {
    return out << limit.folders << " folders, " << limit.files << " files, " << limit.hidden << " hidden";
}

class DirectoryLimitTest : public DirectoryMenuTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DirectoryLimitTest, ListsAtMostThreeHundredEntriesAndCountsTheRest) {
    const LimitCase& limit = GetParam();
    // Added in a scrambled order: the listing does not arrive sorted.
    const int total = limit.folders + limit.files;
    for (int step = 0; step < total; ++step) {
        const int index = (step * 7919) % total;
        if (index < limit.folders)
            platform.files().addDirectory(kShare + "/" + numbered("Folder", index));
        else
            platform.files().addFile(file(kShare + "/" + numbered("file", index)));
    }
    for (int index = 0; index < limit.hidden; ++index) platform.files().addFile(file(kShare + "/" + numbered(".hidden", index)));

    auto& submenu = loadedVolumeSubmenu();
    auto lines = titles(submenu);
    ASSERT_EQ(lines.size(), limit.itemCount);
    EXPECT_EQ(lines[0], "Finderで開く");
    EXPECT_EQ(lines[1], "---");
    // The entries shown are exactly the first ones in order: folders, then files.
    const int shown = std::min(total, 300);
    for (int index = 0; index < shown; ++index) {
        const std::string expected =
            index < limit.folders ? numbered("Folder", index) : numbered("file", index);
        ASSERT_EQ(lines[static_cast<size_t>(index) + 2], expected) << "entry " << index;
    }
    EXPECT_THAT(std::vector<std::string>(lines.end() - static_cast<long>(limit.tail.size()), lines.end()),
                ::testing::ElementsAreArray(limit.tail));
    for (const auto& line : lines) EXPECT_EQ(line.rfind(".hidden", 0), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryLimitTest,
    ::testing::Values(LimitCase{3, 302, 0, {"file299", "---", "…他 5 件（Finderで開く）"}, 304},
                      LimitCase{0, 300, 0, {"file298", "file299"}, 302},
                      LimitCase{0, 300, 4, {"file298", "file299"}, 302},
                      LimitCase{0, 305, 4, {"file299", "---", "…他 5 件（Finderで開く）"}, 304},
                      LimitCase{310, 2, 0, {"Folder299", "---", "…他 12 件（Finderで開く）"}, 304}));

TEST_F(DirectoryMenuTest, TheOverflowItemOpensTheWholeDirectory) {
    for (int index = 0; index < 301; ++index) platform.files().addFile(file(kShare + "/" + numbered("file", index)));
    auto& submenu = loadedVolumeSubmenu();
    auto overflow = submenu.items().back();
    ASSERT_EQ(overflow->title(), "…他 1 件（Finderで開く）");
    EXPECT_EQ(overflow->target(), delegate);

    platform.menus().choose(*overflow);
    EXPECT_THAT(platform.workspace().openedUrls(), ElementsAre(platform::Url::fileUrl(kShare, true)));
}

TEST_F(DirectoryMenuTest, AnEmptyDirectoryShowsTheEmptyMarker) {
    auto& submenu = loadedVolumeSubmenu();
    EXPECT_THAT(describe(submenu), ElementsAre("Finderで開く -> openFile:", "---", "（空） [disabled]"));
}

TEST_F(DirectoryMenuTest, AnUnreadableDirectoryShowsTheErrorAndLogsOncePerAttempt) {
    const platform::Error error{"NSCocoaErrorDomain", 257, "アクセス権がありません",
                                {{"NSFilePath", kShare}}};
    platform.files().setListingError(kShare, error);

    auto& submenu = loadedVolumeSubmenu();
    EXPECT_THAT(describe(submenu), ElementsAre("Finderで開く -> openFile:", "---",
                                               "（読み込めません: アクセス権がありません） [disabled]"));
    EXPECT_THAT(platform.processLog().lines(),
                ElementsAre("Lanterra populate error for " + kShare + ": " + error.fullDescription()));

    // Loaded all the same: reopening shows the error without another attempt.
    platform.menus().closeMenu(submenu);
    platform.menus().openSubmenu(*volumeItem);
    platform.clock().advance(1);
    EXPECT_EQ(platform.processLog().lines().size(), 1u);
    EXPECT_EQ(platform.files().listingCount(kShare), 1);
}

TEST_F(DirectoryMenuTest, ChoosingItemsOpensTheirUrls) {
    platform.files().addFile(file(kShare + "/report.pdf"));
    auto& submenu = loadedVolumeSubmenu();
    platform.menus().choose(*submenu.itemAt(2));
    auto& again = loadedVolumeSubmenu();
    platform.menus().choose(*again.itemAt(0));
    EXPECT_THAT(platform.workspace().openedUrls(),
                ElementsAre(platform::Url::fileUrl(kShare + "/report.pdf"), platform::Url::fileUrl(kShare, true)));
}

TEST_F(DirectoryMenuTest, OpenFileIgnoresItemsWithoutAUrl) {
    auto text = platform::MenuItem::make("text", "openFile:");
    text->setTarget(delegate);
    text->setRepresentedObject(std::string("file:///Volumes/Share/report.pdf"));
    auto nothing = platform::MenuItem::make("nothing", "openFile:");
    nothing->setTarget(delegate);

    text->sendAction();
    nothing->sendAction();
    delegate->openFile(nullptr);
    EXPECT_THAT(platform.workspace().openedUrls(), IsEmpty());
}

TEST_F(DirectoryMenuTest, TheDwellTimerDoesNothingOnceTheDelegateIsGone) {
    platform.files().addFile(file(kShare + "/report.pdf"));
    auto& submenu = openVolumeSubmenu();
    delegate.reset();
    platform.clock().advance(1);
    EXPECT_EQ(platform.files().listingCount(kShare), 0);
    EXPECT_FALSE(submenu.loaded);
}

TEST_F(DirectoryMenuTest, TheDwellTimerDoesNothingOnceItsSubmenuIsGone) {
    platform.files().addFile(file(kShare + "/report.pdf"));
    auto submenu = delegate->makeDirectoryMenu(platform::Url::fileUrl(kShare, true));
    delegate->scheduleDwellLoad(*submenu);
    std::weak_ptr<DirectoryMenu> watched = submenu;
    submenu.reset();
    ASSERT_TRUE(watched.expired()) << "the pending timer keeps the submenu alive";
    platform.clock().advance(1);
    EXPECT_EQ(platform.files().listingCount(kShare), 0);
}

// The listing runs off the main thread. Held back here, it is a share that
// does not answer: the submenu waits with its placeholder meanwhile.
class PendingListingTest : public DirectoryMenuTest {
protected:
    void SetUp() override {
        DirectoryMenuTest::SetUp();
        platform.files().addFile(file(kShare + "/report.pdf"));
        platform.backgroundWork().setHeld(true);
    }

    // Opens the volume's submenu and lets the dwell pass: the listing is
    // then on its way.
    DirectoryMenu& dwelledVolumeSubmenu() {
        auto& submenu = openVolumeSubmenu();
        platform.clock().advance(0.5);
        return submenu;
    }
};

TEST_F(PendingListingTest, TheSubmenuWaitsWithItsPlaceholderUntilTheListingArrives) {
    auto& submenu = dwelledVolumeSubmenu();
    EXPECT_EQ(platform.backgroundWork().pendingCount(), 1u);
    EXPECT_FALSE(submenu.loaded);
    EXPECT_THAT(describe(submenu), ElementsAre("\u2026 [disabled]"));
    EXPECT_EQ(platform.menus().redrawCount(submenu), 0);

    platform.backgroundWork().setHeld(false);
    platform.clock().drain();
    EXPECT_TRUE(submenu.loaded);
    EXPECT_EQ(submenu.awaitedListing, nullptr);
    EXPECT_THAT(titles(submenu), ElementsAre("Finderで開く", "---", "report.pdf"));
    EXPECT_EQ(platform.menus().redrawCount(submenu), 1);
}

TEST_F(PendingListingTest, ClosingBeforeTheListingArrivesDiscardsItAndLeavesTheSubmenuUnloaded) {
    auto& submenu = dwelledVolumeSubmenu();
    platform.menus().closeMenu(submenu);
    platform.backgroundWork().setHeld(false);
    platform.clock().drain();

    EXPECT_EQ(platform.files().listingCount(kShare), 1);  // the read itself went on
    EXPECT_FALSE(submenu.loaded);
    EXPECT_THAT(describe(submenu), ElementsAre("\u2026 [disabled]"));
    EXPECT_EQ(platform.menus().redrawCount(submenu), 0);
    EXPECT_THAT(platform.processLog().lines(), IsEmpty());

    // The next opening waits and reads afresh.
    platform.menus().openSubmenu(*volumeItem);
    platform.clock().advance(0.5);
    EXPECT_EQ(platform.files().listingCount(kShare), 2);
    EXPECT_THAT(titles(submenu), ElementsAre("Finderで開く", "---", "report.pdf"));
}

TEST_F(PendingListingTest, ReopeningWhileTheListingIsOnItsWayWaitsAgainAndTakesThatListing) {
    auto& submenu = dwelledVolumeSubmenu();
    platform.menus().closeMenu(submenu);

    platform.menus().openSubmenu(*volumeItem);
    EXPECT_THAT(titles(submenu), ElementsAre("\u2026"));
    platform.clock().advance(0.5);
    EXPECT_EQ(platform.backgroundWork().startedCount(), 1);  // no second read of the same folder
    EXPECT_EQ(platform.backgroundWork().pendingCount(), 1u);

    platform.backgroundWork().setHeld(false);
    platform.clock().drain();
    EXPECT_EQ(platform.files().listingCount(kShare), 1);
    EXPECT_TRUE(submenu.loaded);
    EXPECT_THAT(titles(submenu), ElementsAre("Finderで開く", "---", "report.pdf"));
}

// A share that does not answer: after a few seconds the submenu says so in
// place of the placeholder, and still fills in when the listing comes.
TEST_F(PendingListingTest, AListingThatTakesLongSaysTheShareIsNotRespondingAndStillFillsIn) {
    platform.mainBundle().setLocalizedString("menu.not_responding", "Not responding");
    auto& submenu = dwelledVolumeSubmenu();
    platform.clock().advance(2.5);
    EXPECT_THAT(describe(submenu), ElementsAre("\u2026 [disabled]"));
    platform.clock().advance(0.5);
    EXPECT_THAT(describe(submenu), ElementsAre("Not responding [disabled]"));
    EXPECT_EQ(platform.menus().redrawCount(submenu), 1);
    EXPECT_FALSE(submenu.loaded);

    platform.backgroundWork().setHeld(false);
    platform.clock().drain();
    EXPECT_TRUE(submenu.loaded);
    EXPECT_THAT(titles(submenu), ElementsAre("Finderで開く", "---", "report.pdf"));
    platform.clock().advance(10);
    EXPECT_THAT(titles(submenu), ElementsAre("Finderで開く", "---", "report.pdf"));
}

// Closed before then, it says nothing; reopened, it shows the placeholder
// and waits the dwell and the few seconds afresh.
TEST_F(PendingListingTest, ASubmenuClosedWhileWaitingStartsWithThePlaceholderAgain) {
    platform.mainBundle().setLocalizedString("menu.not_responding", "Not responding");
    auto& submenu = dwelledVolumeSubmenu();
    platform.clock().advance(3);
    ASSERT_THAT(titles(submenu), ElementsAre("Not responding"));
    platform.menus().closeMenu(submenu);
    platform.clock().advance(10);

    platform.menus().openSubmenu(*volumeItem);
    EXPECT_THAT(titles(submenu), ElementsAre("\u2026"));
    platform.clock().advance(3);
    EXPECT_THAT(titles(submenu), ElementsAre("\u2026"));
    platform.clock().advance(0.5);
    EXPECT_THAT(titles(submenu), ElementsAre("Not responding"));
}

// Ejecting a share whose listing does not come gives that listing up: it
// never lands, and the next listing of that volume is read afresh.
TEST_F(PendingListingTest, EjectingTheVolumeGivesUpItsListingsOnTheirWay) {
    auto& submenu = dwelledVolumeSubmenu();
    ASSERT_EQ(platform.backgroundWork().pendingCount(), 1u);
    auto& statusMenu = *volumeItem->menu();
    platform.menus().closeMenu(submenu);
    auto eject = statusMenu.itemAt(4);
    ASSERT_EQ(eject->action(), "ejectVolume:");
    platform.menus().choose(*eject);

    EXPECT_EQ(platform.backgroundWork().pendingCount(), 0u);
    platform.backgroundWork().setHeld(false);
    platform.clock().drain();
    EXPECT_EQ(platform.files().listingCount(kShare), 0);
    EXPECT_FALSE(submenu.loaded);
    EXPECT_THAT(platform.record().details("eject"), ElementsAre("file:///Volumes/Share/"));

    // The menu closed with the choice; opened again, the volume (still
    // mounted here) is listed afresh.
    auto& again = openVolumeSubmenu();
    platform.clock().advance(0.5);
    EXPECT_EQ(platform.backgroundWork().startedCount(), 2);
    EXPECT_THAT(titles(again), ElementsAre("Finderで開く", "---", "report.pdf"));
}

TEST_F(PendingListingTest, AFailedListingCountsAsLoadedWithTheErrorItemAndOneLogLine) {
    const platform::Error error{"NSPOSIXErrorDomain", 5, "Input/output error", {}};
    platform.files().setListingError(kShare, error);
    auto& submenu = dwelledVolumeSubmenu();
    EXPECT_THAT(platform.processLog().lines(), IsEmpty());

    platform.backgroundWork().setHeld(false);
    platform.clock().drain();
    EXPECT_TRUE(submenu.loaded);
    EXPECT_THAT(describe(submenu), ElementsAre("Finderで開く -> openFile:", "---",
                                               "（読み込めません: Input/output error） [disabled]"));
    EXPECT_THAT(platform.processLog().lines(),
                ElementsAre("Lanterra populate error for " + kShare + ": " + error.fullDescription()));
}

TEST_F(PendingListingTest, AListingThatArrivesAfterItsSubmenuOrTheDelegateHasGoneDoesNothing) {
    // The status menu opens again: the submenu that waited is discarded.
    std::weak_ptr<platform::Menu> watched = openVolumeSubmenu().shared_from_this();
    platform.clock().advance(0.5);
    platform.menus().closeAll();
    volumeItem.reset();
    openStatusMenu();
    platform.menus().closeAll();
    volumeItem.reset();
    EXPECT_TRUE(watched.expired()) << "the pending listing keeps the submenu alive";

    // And a second one waits while the delegate goes.
    auto other = std::static_pointer_cast<DirectoryMenu>(dwelledVolumeSubmenu().shared_from_this());
    delegate.reset();
    platform.backgroundWork().setHeld(false);
    platform.clock().drain();
    EXPECT_EQ(platform.backgroundWork().pendingCount(), 0u);
    EXPECT_FALSE(other->loaded);
    EXPECT_THAT(titles(*other), ElementsAre("\u2026"));
}

}  // namespace
}  // namespace lanterra

namespace lanterra {
namespace {

// Hosts that draw the menu themselves cannot redraw a submenu they show:
// they ask for submenus to be listed ahead, without a dwell.
class PrefetchedListingTest : public PendingListingTest {};

TEST_F(PrefetchedListingTest, APrefetchListsAtOnceOnceAndTheListingIsKeptWhenTheSubmenuClosesMeanwhile) {
    auto& menu = openStatusMenu();
    volumeItem = menu.itemAt(3);
    auto& submenu = static_cast<DirectoryMenu&>(*volumeItem->submenu());
    platform.menus().prefetch(submenu);
    platform.menus().prefetch(submenu);
    EXPECT_EQ(platform.backgroundWork().startedCount(), 1);

    // Opening it meanwhile waits for that listing, with no dwell of its own;
    // closing it does not throw the listing away.
    platform.menus().openSubmenu(*volumeItem);
    EXPECT_EQ(submenu.dwellTimer, nullptr);
    platform.menus().closeMenu(submenu);
    platform.backgroundWork().setHeld(false);
    platform.clock().drain();
    EXPECT_TRUE(submenu.loaded);
    EXPECT_THAT(titles(submenu), ElementsAre("Finderで開く", "---", "report.pdf"));

    // Loaded: neither a prefetch nor an opening reads it again.
    platform.menus().prefetch(submenu);
    platform.menus().openSubmenu(*volumeItem);
    platform.clock().advance(2);
    platform.clock().drain();
    EXPECT_EQ(platform.files().listingCount(kShare), 1);
}

TEST_F(PrefetchedListingTest, APrefetchDuringTheDwellReplacesItAndFoldersListInTheVolumesLane) {
    platform.files().addFile(headless::VirtualFile{kShare + "/Docs", true, {}, {}, {}});
    auto& submenu = openVolumeSubmenu();
    ASSERT_NE(submenu.dwellTimer, nullptr);
    platform.menus().prefetch(submenu);
    EXPECT_EQ(submenu.dwellTimer, nullptr);
    platform.backgroundWork().setHeld(false);
    platform.clock().drain();
    ASSERT_TRUE(submenu.loaded);

    auto folder = std::static_pointer_cast<DirectoryMenu>(submenu.itemAt(2)->submenu());
    ASSERT_NE(folder, nullptr);
    platform.menus().prefetch(*folder);
    platform.clock().drain();
    EXPECT_TRUE(folder->loaded);
    EXPECT_THAT(titles(*folder), ElementsAre("Finderで開く", "---", "（空）"));
    EXPECT_THAT(platform.backgroundWork().startedLanes(),
                ElementsAre("volume file:///Volumes/Share/", "volume file:///Volumes/Share/"));
}

}  // namespace
}  // namespace lanterra
