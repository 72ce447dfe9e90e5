/*
 * Checks DesktopBundle against the shared bundle contract and against rules of the desktop's own.
 * These cover which language the locale variables pick, how a lookup falls back from the chosen
 * table to English and then to the key itself, and where the resources directory is found
 * (environment, installed prefix, source tree). They also cover the form of the build value and
 * how resources and the bundle URL are located. Most tests read the real tables under the source
 * tree's resources directory, and those needing particular tables write their own into a
 * TemporaryDirectory.
 */
#include "platform/desktop/services/system/DesktopBundle.h"

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "TestPaths.h"
#include "support/TemporaryDirectory.h"
#include "support/contracts/BundleContract.h"

namespace lanterra::desktop {
namespace {

using testsupport::TemporaryDirectory;

// The bundle of the source tree's resources; string tables of a test's own
// in a temporary resources folder.
struct DesktopBundleHarness {
    platform::Bundle& bundle() { return built; }
    // Each call rewrites en.strings and builds a fresh DesktopBundle that replaces the previous
    // one, so a reference returned by an earlier call no longer points at a live bundle; a
    // contract case should use only the latest.
    platform::Bundle& bundleWithStrings(const std::string& contents) {
        resources.makeDirectory("strings");
        resources.write("strings/en.strings", contents);
        withStrings = std::make_unique<DesktopBundle>(resources.path(), "en");
        return *withStrings;
    }

    DesktopBundle built{LANTERRA_SOURCE_RESOURCES_DIR, "en"};
    // Declared before withStrings, so the temporary folder is destroyed only after the bundle
    // built on it.
    TemporaryDirectory resources;
    std::unique_ptr<DesktopBundle> withStrings;
};

// Stands in for the process environment: a name missing from the map gives nullopt, while a name
// mapped to "" gives an empty value, so tests can tell unset from empty.
DesktopBundle::Environment environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

TEST(DesktopBundleTest, ChoosesJapaneseForJapaneseLocalesAndEnglishOtherwise) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // Trace of two rows: with LANGUAGE=fr:de:ja, fr and de have no table, so ja is taken over
    // LANG=fr_FR; with LANGUAGE=fr alone nothing in the list matches, so LANG=ja_JP decides and
    // gives ja.
    const Case cases[] = {
        {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "ja"}}, "ja"},
        {{{"LANG", "en_US.UTF-8"}}, "en"},
        {{{"LANG", "fr_FR.UTF-8"}}, "en"},
        {{}, "en"},
        {{{"LANG", "C"}}, "en"},
        // The more specific variables come first.
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
        // $LANGUAGE lists preferences; the first with a table wins.
        {{{"LANGUAGE", "ja:en"}, {"LANG", "en_US.UTF-8"}}, "ja"},
        {{{"LANGUAGE", "fr:de:ja"}, {"LANG", "fr_FR.UTF-8"}}, "ja"},
        {{{"LANGUAGE", "fr"}, {"LANG", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANGUAGE", "en_US:ja"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
    };
    for (const auto& c : cases) {
        std::string described;
        // Lists the variables of the row, since the expected language alone does not say which
        // case failed.
        for (const auto& [name, value] : c.env) described += name + "=" + value + " ";
        EXPECT_EQ(DesktopBundle::preferredLanguage(environment(c.env)), c.expected) << described;
    }
}

TEST(DesktopBundleTest, ReadsTheStringTablesOfTheSourceTree) {
    DesktopBundle english(LANTERRA_SOURCE_RESOURCES_DIR, "en");
    DesktopBundle japanese(LANTERRA_SOURCE_RESOURCES_DIR, "ja");
    EXPECT_EQ(english.localizedString("menu.about"), "About Lanterra");
    EXPECT_EQ(japanese.localizedString("menu.about"), "Lanterra について");
    EXPECT_EQ(japanese.localizedString("menu.quit_format"), "%@ を終了");
    // Keys of the desktop's own, in both languages.
    for (const char* key : {"menu.not_responding"}) {
        // Differing from the key means the table has the entry; a Japanese value equal to the
        // English one would mean Japanese fell back to English.
        EXPECT_NE(english.localizedString(key), key);
        EXPECT_NE(japanese.localizedString(key), key);
        EXPECT_NE(japanese.localizedString(key), english.localizedString(key));
    }
}

// Lookup order is the chosen table, then English, then the key itself; the Japanese table here
// lacks only.english, so English fills it.
TEST(DesktopBundleTest, AMissingKeyShowsTheKeyAndEnglishFillsGapsOfOtherTables) {
    TemporaryDirectory resources;
    resources.makeDirectory("strings");
    resources.write("strings/en.strings", "\"only.english\" = \"English text\";\n\"both\" = \"both, en\";\n");
    resources.write("strings/ja.strings", "\"both\" = \"両方\";\n");

    DesktopBundle japanese(resources.path(), "ja");
    EXPECT_EQ(japanese.localizedString("both"), "両方");
    EXPECT_EQ(japanese.localizedString("only.english"), "English text");
    EXPECT_EQ(japanese.localizedString("no.such.key"), "no.such.key");

    // A directory that does not exist gives no tables at all, yet lookups still answer with the
    // key instead of failing.
    DesktopBundle withoutTables("/nonexistent/lanterra-resources", "ja");
    EXPECT_EQ(withoutTables.localizedString("menu.about"), "menu.about");
}

TEST(DesktopBundleTest, TheResourcesDirectoryFromTheEnvironmentComesFirst) {
    // A set LANTERRA_RESOURCES_DIR is returned as given; an empty value counts as unset, and the
    // fallback must be a directory whose strings/en.strings reads as non-empty.
    EXPECT_EQ(DesktopBundle::defaultResourcesDirectory(environment({{"LANTERRA_RESOURCES_DIR", "/opt/res"}})),
              "/opt/res");
    // Otherwise an existing directory with the string tables.
    for (const auto& env : {std::map<std::string, std::string>{}, {{"LANTERRA_RESOURCES_DIR", ""}}}) {
        const std::string directory = DesktopBundle::defaultResourcesDirectory(environment(env));
        EXPECT_FALSE(testsupport::readFile(directory + "/strings/en.strings").empty()) << directory;
    }
}

// For <prefix>/bin/lanterra the directory is <prefix>/share/lanterra once that has a strings
// folder, otherwise the source tree's; the environment variable still comes first, and an empty
// program path gives the source tree's.
TEST(DesktopBundleTest, AnInstalledProgramFindsItsResourcesBesideItsPrefix) {
    testsupport::TemporaryDirectory prefix;
    const std::string program = prefix.path() + "/bin/lanterra";
    // Before the resources are installed: the source tree's.
    EXPECT_EQ(DesktopBundle::resourcesDirectoryFor(environment({}), program), LANTERRA_SOURCE_RESOURCES_DIR);
    // Only the strings folder has to exist for the prefix to count; no table file is written into
    // it.
    std::filesystem::create_directories(prefix.path() + "/share/lanterra/strings");
    EXPECT_EQ(DesktopBundle::resourcesDirectoryFor(environment({}), program), prefix.path() + "/share/lanterra");
    EXPECT_EQ(DesktopBundle::resourcesDirectoryFor(environment({{"LANTERRA_RESOURCES_DIR", "/opt/res"}}), program),
              "/opt/res");
    EXPECT_EQ(DesktopBundle::resourcesDirectoryFor(environment({}), ""), LANTERRA_SOURCE_RESOURCES_DIR);
}

// The build: the source revision it was built from (commits up to it, and
// its name), or the version where the sources were no checkout.
TEST(DesktopBundleTest, TheBuildIsTheSourceRevisionOrTheVersion) {
    DesktopBundle bundle(LANTERRA_SOURCE_RESOURCES_DIR, "en");
    const auto version = bundle.infoDictionaryValue("CFBundleShortVersionString");
    const auto build = bundle.infoDictionaryValue("CFBundleVersion");
    ASSERT_TRUE(version.has_value() && build.has_value());
    // For example 412-g1a2b3c4 passes, while 412-g1a2b3 (six hex digits) or an uppercase hash
    // fails unless it equals the short version.
    EXPECT_TRUE(*build == *version || std::regex_match(*build, std::regex(R"([0-9]+-g[0-9a-f]{7,})"))) << *build;
}

// An empty type finds a file with no extension, such as README, by its bare name.
TEST(DesktopBundleTest, AResourceWithoutATypeIsFoundByItsName) {
    TemporaryDirectory resources;
    resources.write("AppsLogo.png", "png bytes");
    resources.write("README", "text");
    DesktopBundle bundle(resources.path(), "en");
    EXPECT_EQ(bundle.urlForResource("AppsLogo", "png")->path(), resources / "AppsLogo.png");
    EXPECT_TRUE(bundle.urlForResource("README", "").has_value());
}

TEST(DesktopBundleTest, TheBundleIsTheDirectoryOfTheExecutable) {
    DesktopBundle bundle(LANTERRA_SOURCE_RESOURCES_DIR, "en");
    EXPECT_TRUE(bundle.bundleUrl().hasDirectoryPath());
    // The bundle URL is the directory of the running test executable, not the resources directory
    // passed to the constructor.
    EXPECT_EQ(bundle.bundleUrl().path(), QCoreApplication::applicationDirPath().toStdString());
}

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, BundleContract, desktop::DesktopBundleHarness);
}  // namespace lanterra::testsupport
