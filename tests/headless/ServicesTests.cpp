// The application object, status bar, defaults, bundle, process, images,
// scripts and updater of the headless platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless/EventRecord.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/services/HeadlessBundle.h"
#include "platform/headless/services/HeadlessImageLibrary.h"
#include "platform/headless/services/HeadlessProcessInfo.h"
#include "platform/headless/services/HeadlessProcessLog.h"
#include "platform/headless/services/HeadlessUserDefaults.h"
#include "support/contracts/BundleContract.h"
#include "support/contracts/ImageLibraryContract.h"
#include "support/contracts/ProcessInfoContract.h"
#include "support/contracts/ProcessLogContract.h"
#include "support/contracts/UpdaterContract.h"
#include "support/contracts/UserDefaultsContract.h"

namespace {

using namespace lanterra::headless;
using namespace lanterra::platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Constructing a HeadlessPlatform installs it as current(), and destroying it uninstalls it, so
// nothing is installed before or after the inner scope.
TEST(HeadlessPlatformLifetime, InstallsItselfForItsLifetime) {
    EXPECT_FALSE(lanterra::platform::isInstalled());
    {
        HeadlessPlatform platform;
        EXPECT_EQ(&lanterra::platform::current(), &platform);
    }
    EXPECT_FALSE(lanterra::platform::isInstalled());
}

// --- the application ---

class LaunchJournal final : public ApplicationDelegate {
public:
    // A reference, not a copy: the caller's vector must outlive the delegate, which the tests
    // below arrange by declaring it first.
    std::vector<std::string>& journal;
    // When set, applicationWillFinishLaunching requests termination through the installed
    // platform. This lets a test check that run stops before did-finish.
    bool terminateEarly = false;
    explicit LaunchJournal(std::vector<std::string>& entries) : journal(entries) {}
    void applicationWillFinishLaunching() override {
        journal.push_back("will-finish");
        if (terminateEarly) lanterra::platform::current().application().terminate(nullptr);
    }
    void applicationDidFinishLaunching() override { journal.push_back("did-finish"); }
};

TEST(HeadlessApplication, RunTellsTheDelegateWillFinishThenDidFinishAndReturns) {
    HeadlessPlatform platform;
    std::vector<std::string> journal;
    auto delegate = std::make_shared<LaunchJournal>(journal);
    auto& application = platform.application();
    application.setDelegate(delegate);
    // The policy is set before run, read back unchanged after it, and recorded once as
    // "accessory".
    application.setActivationPolicy(ActivationPolicy::accessory);
    EXPECT_FALSE(platform.application().hasRun());

    // run returns once launching is done rather than looping, so the assertions below execute.
    application.run();

    EXPECT_THAT(journal, ElementsAre("will-finish", "did-finish"));
    EXPECT_TRUE(platform.application().hasRun());
    EXPECT_EQ(platform.application().activationPolicy(), ActivationPolicy::accessory);
    EXPECT_THAT(platform.record().details("activationPolicy"), ElementsAre("accessory"));
}

// The first half shows that the delegate is held weakly: once its only owner resets it, run
// reaches no delegate and the journal stays empty. The second half shows that a terminate during
// will-finish keeps did-finish from being sent.
TEST(HeadlessApplication, HoldsItsDelegateWeaklyAndStopsLaunchingWhenTerminatedEarly) {
    std::vector<std::string> journal;
    {
        // This platform is destroyed at the closing brace before the second one is constructed.
        // current(), used by LaunchJournal, then names the second platform.
        HeadlessPlatform platform;
        auto delegate = std::make_shared<LaunchJournal>(journal);
        platform.application().setDelegate(delegate);
        delegate.reset();
        platform.application().run();
        EXPECT_THAT(journal, IsEmpty()) << "a delegate nobody owns is gone";
    }
    HeadlessPlatform platform;
    auto delegate = std::make_shared<LaunchJournal>(journal);
    delegate->terminateEarly = true;
    platform.application().setDelegate(delegate);
    platform.application().run();
    EXPECT_THAT(journal, ElementsAre("will-finish"));
    EXPECT_THAT(platform.application().terminationRequests(), ElementsAre(nullptr));
}

// terminationRequests keeps each sender pointer in order, including nullptr. The record detail is
// an empty string whatever the sender.
TEST(HeadlessApplication, RecordsEachTerminationWithItsSender) {
    HeadlessPlatform platform;
    auto sender = MenuItem::make("Quit");
    platform.application().terminate(sender.get());
    platform.application().terminate(nullptr);
    EXPECT_THAT(platform.application().terminationRequests(), ElementsAre(sender.get(), nullptr));
    EXPECT_THAT(platform.record().details("terminate"), ElementsAre("", ""));
}

// setStatusItemsHaveButton(false) affects only items made afterwards, so the first item keeps its
// button. The "statusItem" details are the lengths asked for: variableStatusItemLength is recorded
// as "-1" and 24 as "24".
TEST(HeadlessStatusBar, MakesItemsWithOrWithoutAButton) {
    HeadlessPlatform platform;
    auto withButton = platform.systemStatusBar().statusItemWithLength(variableStatusItemLength);
    platform.systemStatusBar().setStatusItemsHaveButton(false);
    auto withoutButton = platform.systemStatusBar().statusItemWithLength(24);

    ASSERT_NE(withButton->button(), nullptr);
    withButton->button()->setTitle("\u2318K");
    withButton->button()->setToolTip("tip");
    EXPECT_EQ(withoutButton->button(), nullptr);
    ASSERT_EQ(platform.systemStatusBar().statusItems().size(), 2u);
    // A title and tooltip set through the button are read back from the status item itself. An
    // item without a button reports an empty title.
    EXPECT_EQ(platform.systemStatusBar().statusItems()[0]->title(), "\u2318K");
    EXPECT_EQ(platform.systemStatusBar().statusItems()[0]->toolTip(), "tip");
    EXPECT_FALSE(platform.systemStatusBar().statusItems()[1]->hasButton());
    EXPECT_EQ(platform.systemStatusBar().statusItems()[1]->title(), "");
    EXPECT_THAT(platform.record().details("statusItem"), ElementsAre("-1", "24"));
}

// --- defaults ---

// One store in memory: every later reader is the same store.
struct HeadlessUserDefaultsHarness {
    // reopened returns the same object as defaults(), so anything written is visible to a later
    // reader.
    UserDefaults& defaults() { return store; }
    UserDefaults& reopened() { return store; }

    EventRecord record;
    HeadlessUserDefaults store{record};
};

// A preset is readable but not recorded. Only the program's setObject shows up in "defaults.set",
// and it is recorded by key alone, not by value.
TEST(HeadlessUserDefaults, RecordsTheProgramsWritesButNotPresets) {
    HeadlessPlatform platform;
    auto& defaults = platform.standardUserDefaults();
    platform.standardUserDefaults().preset("ConnectPermissionsAllGranted", true);

    // The value is an Array holding one Dictionary, which is why array() below finds exactly one
    // element.
    defaults.setObject("AutoConnectServersV3", Array{Value(Dictionary{{"address", Value("smb://nas/Share")}})});

    EXPECT_THAT(platform.record().details("defaults.set"), ElementsAre("AutoConnectServersV3"));
    EXPECT_EQ(defaults.object("ConnectPermissionsAllGranted"), Value(true));
    ASSERT_TRUE(defaults.array("AutoConnectServersV3").has_value());
    EXPECT_EQ(defaults.array("AutoConnectServersV3")->size(), 1u);
}

// --- the process log ---

struct HeadlessProcessLogHarness {
    ProcessLog& log() { return processLog; }
    // Each logged line appears as one "log" detail in the record, in the order written.
    std::vector<std::string> lines() const { return record.details("log"); }

    EventRecord record;
    HeadlessProcessLog processLog{record};
};

// --- the bundle and the process ---

// The bundle's defaults; string tables written to a file of the test's own.
class HeadlessBundleHarness {
public:
    Bundle& bundle() { return built; }
    // This returns the same bundle object that bundle() returns, now with the table loaded from
    // the harness's file.
    Bundle& bundleWithStrings(const std::string& contents) {
        // The temporary stream closes, and so flushes, at the end of this statement, before
        // loadStringTable reads the file.
        std::ofstream(path) << contents;
        built.loadStringTable(path.string());
        return built;
    }
    // If no table was ever written, remove finds no file and simply returns false.
    ~HeadlessBundleHarness() { std::filesystem::remove(path); }

private:
    HeadlessBundle built;
    // The process id in the name keeps test processes that run at the same time from sharing one
    // file.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("lanterra-bundle-contract-" + std::to_string(::getpid()) + ".strings");
};

// An untranslated key is returned as itself. The bundle starts at /Applications/Lanterra.app with
// version 1.0.0 (1), and only resources known to it are found. setBundlePath moves bundleUrl, and
// setResourceAvailable(false) hides a resource that was found before.
TEST(HeadlessBundle, ShowsKeysUntilTextsAreGivenAndHasMacLikeDefaults) {
    HeadlessPlatform platform;
    auto& bundle = platform.mainBundle();
    EXPECT_EQ(bundle.localizedString("menu.about"), "menu.about");
    platform.mainBundle().setLocalizedString("menu.about", "About Lanterra");
    EXPECT_EQ(bundle.localizedString("menu.about"), "About Lanterra");

    EXPECT_EQ(bundle.infoDictionaryValue("CFBundleShortVersionString"), "1.0.0");
    EXPECT_EQ(bundle.infoDictionaryValue("CFBundleVersion"), "1");
    EXPECT_EQ(bundle.infoDictionaryValue("NSHumanReadableCopyright"), "\u00A9 Lanterra");
    EXPECT_EQ(bundle.infoDictionaryValue("NoSuchKey"), std::nullopt);
    EXPECT_EQ(bundle.bundleUrl().string(), "file:///Applications/Lanterra.app/");
    ASSERT_TRUE(bundle.urlForResource("AppsLogo", "png").has_value());
    EXPECT_EQ(bundle.urlForResource("AppsLogo", "png")->path(), "/Applications/Lanterra.app/Contents/Resources/AppsLogo.png");
    EXPECT_EQ(bundle.urlForResource("Missing", "png"), std::nullopt);

    platform.mainBundle().setBundlePath("/Users/me/Downloads/Lanterra.app");
    platform.mainBundle().setResourceAvailable("AppsLogo", "png", false);
    EXPECT_EQ(bundle.bundleUrl().path(), "/Users/me/Downloads/Lanterra.app");
    EXPECT_EQ(bundle.urlForResource("AppsLogo", "png"), std::nullopt);
}

// A text set one by one keeps priority even over a table loaded after it. The file is removed
// right after loading, so loadStringTable must read it at once.
TEST(HeadlessBundle, LoadsAStringsFileWhenAskedTextsSetOneByOneWin) {
    HeadlessPlatform platform;
    const auto path = std::filesystem::temp_directory_path() /
                      ("lanterra-headless-" + std::to_string(::getpid()) + ".strings");
    std::ofstream(path) << "\"menu.about\" = \"About\";\n\"menu.check_for_updates\" = \"Check\";\n";
    platform.mainBundle().setLocalizedString("menu.about", "Mine");
    platform.mainBundle().loadStringTable(path.string());
    std::filesystem::remove(path);

    EXPECT_EQ(platform.mainBundle().localizedString("menu.about"), "Mine");
    EXPECT_EQ(platform.mainBundle().localizedString("menu.check_for_updates"), "Check");
}

struct HeadlessProcessInfoHarness {
    ProcessInfo& processInfo() { return process; }
    // Passing nullopt removes the variable, so environmentValue answers nullopt again.
    void setEnvironmentValue(const std::string& name, std::optional<std::string> value) {
        process.setEnvironmentValue(name, std::move(value));
    }

    HeadlessProcessInfo process;
};

// The defaults are process id 812 and system 14.5, with no sandbox container variable. Each setter
// changes what later reads return, and setting nullopt removes the variable again.
TEST(HeadlessProcessInfo, HasDefaultsTheTestCanChange) {
    HeadlessPlatform platform;
    auto& process = platform.processInfo();
    EXPECT_EQ(process.processIdentifier(), 812);
    EXPECT_EQ(process.operatingSystemVersion().majorVersion, 14);
    EXPECT_EQ(process.operatingSystemVersion().minorVersion, 5);
    EXPECT_EQ(process.environmentValue("APP_SANDBOX_CONTAINER_ID"), std::nullopt);

    platform.processInfo().setProcessIdentifier(4242);
    platform.processInfo().setOperatingSystemVersion({12, 7, 1});
    platform.processInfo().setEnvironmentValue("APP_SANDBOX_CONTAINER_ID", "box");
    EXPECT_EQ(process.processIdentifier(), 4242);
    EXPECT_EQ(process.operatingSystemVersion().majorVersion, 12);
    EXPECT_EQ(process.environmentValue("APP_SANDBOX_CONTAINER_ID"), "box");
    platform.processInfo().setEnvironmentValue("APP_SANDBOX_CONTAINER_ID", std::nullopt);
    EXPECT_EQ(process.environmentValue("APP_SANDBOX_CONTAINER_ID"), std::nullopt);
}

// --- images ---

// Picture files are the ones the test puts in place.
struct HeadlessImageLibraryHarness {
    ImageLibrary& images() { return library; }
    // Every call uses the same path, so a later call replaces the size given before. Width and
    // height are stored as doubles.
    std::string pictureFile(int width, int height) {
        library.setImageFile("/pictures/picture.png", {static_cast<double>(width), static_cast<double>(height)});
        return "/pictures/picture.png";
    }
    // This path is never given to setImageFile, so the library holds no picture for it.
    std::string fileThatIsNoPicture() { return "/pictures/notes.png"; }

    HeadlessImageLibrary library;
};

// Configuring a symbol keeps its name and adds the size and weight. setKnownSymbols replaces the
// known set, so "power" is no longer found. setSymbolConfigurationFails makes any configuration
// answer nullopt.
TEST(HeadlessImageLibrary, KnowsTheSymbolsTheTestNamesAndAppliesConfigurations) {
    HeadlessPlatform platform;
    auto& images = platform.imageLibrary();
    auto power = images.systemSymbolImage("power", "Quit");
    ASSERT_TRUE(power.has_value());
    EXPECT_EQ(power->name, "power");
    EXPECT_EQ(power->accessibilityDescription, "Quit");

    auto configured = images.withSymbolConfiguration(*power, 13, SymbolWeight::semibold);
    ASSERT_TRUE(configured.has_value());
    EXPECT_EQ(configured->symbolPointSize, 13);
    EXPECT_EQ(configured->symbolWeight, SymbolWeight::semibold);
    EXPECT_EQ(configured->name, "power");

    platform.imageLibrary().setKnownSymbols(std::vector<std::string>{"gear"});
    platform.imageLibrary().setSymbolConfigurationFails(true);
    EXPECT_EQ(images.systemSymbolImage("power", "Quit"), std::nullopt);
    EXPECT_TRUE(images.systemSymbolImage("gear", "").has_value());
    EXPECT_EQ(images.withSymbolConfiguration(*power, 13, SymbolWeight::bold), std::nullopt);
}

// --- scripts ---

TEST(HeadlessScripts, RecordsEachRunAndAnswersWithTheFirstMatchingOutcome) {
    // Answers are matched against the script source by substring. The keystroke source contains
    // "System Events" but not "System Events\" to get", so only the first answer applies. refuse
    // makes makeAppleScript return nullptr for a matching source. A source with no answer, like
    // the Finder one, succeeds with a null descriptor. executed() lists the two scripts that ran,
    // in order.
    HeadlessPlatform platform;
    ScriptErrorInfo notPermitted;
    notPermitted.errorNumber = ScriptErrorInfo::notPermitted;
    notPermitted.message = "Not authorised to send Apple events to System Events.";
    platform.scripts().answer("System Events", ScriptOutcome{std::nullopt, notPermitted});
    platform.scripts().answer("System Events\" to get", ScriptOutcome{EventDescriptor::string("never"), std::nullopt});
    platform.scripts().refuse("do shell script");

    auto keystroke = platform.makeAppleScript("tell application \"System Events\" to keystroke \"k\"");
    auto finder = platform.makeAppleScript("tell application \"Finder\" to activate");
    EXPECT_EQ(platform.makeAppleScript("do shell script \"ls\""), nullptr);
    ASSERT_TRUE(keystroke && finder);

    auto failed = keystroke->executeAndReturnError();
    auto succeeded = finder->executeAndReturnError();

    ASSERT_TRUE(failed.error.has_value());
    EXPECT_EQ(failed.error->errorNumber, ScriptErrorInfo::notPermitted);
    EXPECT_FALSE(succeeded.error.has_value());
    ASSERT_TRUE(succeeded.result.has_value());
    EXPECT_EQ(succeeded.result->stringValue(), std::nullopt) << "a null descriptor";
    EXPECT_THAT(platform.scripts().executed(), ElementsAre(keystroke->source(), finder->source()));
}

// The script is made inside the scope and run after its platform is destroyed. It reports an error
// rather than running.
TEST(HeadlessScripts, AScriptOutlivingThePlatformFailsInsteadOfRunning) {
    std::unique_ptr<AppleScript> script;
    {
        HeadlessPlatform platform;
        script = platform.makeAppleScript("return 1");
    }
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(script->executeAndReturnError().error.has_value());
}

// --- the updater ---

// An updater that records the checks it is asked for.
struct HeadlessUpdaterHarness {
    // Each call builds an independent controller. The callable passed second ignores the Object
    // pointer it receives.
    std::shared_ptr<UpdaterController> make(bool startingUpdater) {
        return std::make_shared<HeadlessUpdaterController>(startingUpdater, [](const lanterra::platform::Object*) {});
    }
    // The reference dynamic_cast throws std::bad_cast unless updater is a
    // HeadlessUpdaterController, so this works only for controllers made by make().
    bool answeredACheck(UpdaterController& updater) {
        return !dynamic_cast<HeadlessUpdaterController&>(updater).checks().empty();
    }
};

// Choosing a menu item whose target is the updater and whose action is checkForUpdatesAction
// reaches checkForUpdates with the item as sender. A direct call adds nullptr. updaters() lists
// the one controller the platform made. Each check is recorded with an empty detail.
TEST(HeadlessUpdater, RecordsCreationAndEveryCheckWithItsSender) {
    HeadlessPlatform platform;
    auto updater = platform.makeStandardUpdaterController(true);
    auto item = MenuItem::make("Check for Updates", UpdaterController::checkForUpdatesAction);
    item->setTarget(updater);

    platform.menus().choose(*item);
    updater->checkForUpdates(nullptr);

    ASSERT_EQ(platform.updaters().size(), 1u);
    EXPECT_TRUE(platform.updaters()[0]->isStarted());
    EXPECT_THAT(platform.updaters()[0]->checks(), ElementsAre(item.get(), nullptr));
    EXPECT_THAT(platform.record().details("updater.create"), ElementsAre("startingUpdater=true"));
    EXPECT_THAT(platform.record().details("updater.check"), ElementsAre("", ""));
}

}  // namespace

namespace lanterra::testsupport {
// These run each shared contract suite against the headless harness defined above.
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, BundleContract, HeadlessBundleHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ImageLibraryContract, HeadlessImageLibraryHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ProcessInfoContract, HeadlessProcessInfoHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, ProcessLogContract, HeadlessProcessLogHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, UpdaterContract, HeadlessUpdaterHarness);
INSTANTIATE_TYPED_TEST_SUITE_P(Headless, UserDefaultsContract, HeadlessUserDefaultsHarness);
}  // namespace lanterra::testsupport
