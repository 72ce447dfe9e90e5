// Launch at login through the XDG autostart entry, in a real temporary
// configuration directory.

#include "platform/desktop/services/system/XdgAutostartLoginItem.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/desktop/services/system/ApplicationId.h"
#include "platform/desktop/services/system/DesktopEntryExec.h"
#include "support/TemporaryDirectory.h"
#include "support/contracts/LoginItemServiceContract.h"

namespace lanterra::desktop {
namespace {

using platform::LoginItemStatus;

// Gives an empty string when the file cannot be opened, which tests use as "no entry".
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes missing parent folders first, so an entry can be written before the autostart folder
// exists.
void writeFile(const std::string& path, const std::string& contents) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << contents;
}

// Same lookup as the bundle tests: an absent name gives nullopt, an empty value stays "".
XdgAutostartLoginItem::Environment environment(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        auto found = values.find(name);
        if (found == values.end()) return std::nullopt;
        return found->second;
    };
}

struct DesktopLoginItemTraits {
    class Subject {
    public:
        // directory_ is declared before item_, so the temporary folder exists when item_'s entry
        // path is derived from it through XDG_CONFIG_HOME.
        Subject()
            : item_(XdgAutostartLoginItem::defaultEntryPath(environment({{"XDG_CONFIG_HOME", directory_.path()}})),
                    "/usr/bin/lanterra") {}
        platform::LoginItemService& service() { return item_; }
        // A file where the autostart folder belongs: nothing can go in it.
        void refuseChanges() { writeFile(directory_ / "autostart", ""); }

    private:
        testsupport::TemporaryDirectory directory_;
        XdgAutostartLoginItem item_;
    };
    static std::unique_ptr<Subject> make() { return std::make_unique<Subject>(); }
};

// The entry is named after applicationId plus .desktop, like the menu entry.
const std::string entryName = std::string(applicationId) + ".desktop";

class XdgAutostartLoginItemTest : public ::testing::Test {
protected:
    testsupport::TemporaryDirectory config;
    std::string entryPath = config / ("autostart/" + entryName);
    std::string earlierEntryPath = config / "autostart/lanterra.desktop";
    // The earlier lanterra.desktop entry is the one registering migrates; the program path has a
    // space, so Exec quoting is exercised.
    XdgAutostartLoginItem item{entryPath, "/opt/Lanterra 1/bin/lanterra", earlierEntryPath};
};

TEST_F(XdgAutostartLoginItemTest, TheEntryLivesInTheConfigHomeOrInDotConfigNamedLikeTheMenuEntry) {
    EXPECT_EQ(XdgAutostartLoginItem::defaultEntryPath(environment({{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/h"}})),
              "/cfg/autostart/" + entryName);
    // A trailing slash is not doubled: /cfg/ gives /cfg/autostart/…, and XDG_CONFIG_HOME wins over
    // HOME in the first case.
    EXPECT_EQ(XdgAutostartLoginItem::defaultEntryPath(environment({{"XDG_CONFIG_HOME", "/cfg/"}})),
              "/cfg/autostart/" + entryName);
    EXPECT_EQ(XdgAutostartLoginItem::earlierDefaultEntryPath(environment({{"XDG_CONFIG_HOME", "/cfg/"}})),
              "/cfg/autostart/lanterra.desktop");
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Runs only when the real HOME is absolute, because an empty environment makes
    // defaultEntryPath fall back to the process's own HOME.
    if (!home.empty() && home[0] == '/') {
        EXPECT_EQ(XdgAutostartLoginItem::defaultEntryPath(environment({})), home + "/.config/autostart/" + entryName);
        // A relative value is to be ignored, as the base directory rules say.
        EXPECT_EQ(XdgAutostartLoginItem::defaultEntryPath(environment({{"XDG_CONFIG_HOME", "cfg"}})),
                  home + "/.config/autostart/" + entryName);
        EXPECT_EQ(XdgAutostartLoginItem::earlierDefaultEntryPath(environment({{"XDG_CONFIG_HOME", "cfg"}})),
                  home + "/.config/autostart/lanterra.desktop");
    }
}

TEST_F(XdgAutostartLoginItemTest, AnEntryOfAnEarlierVersionCountsUntilRegisteringMovesIt) {
    writeFile(earlierEntryPath, "[Desktop Entry]\nType=Application\nExec=/usr/bin/lanterra\n");
    // With the new entry missing, the earlier entry alone decides; X-GNOME-Autostart-enabled=false
    // then turns it off.
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);
    writeFile(earlierEntryPath, "[Desktop Entry]\nExec=/usr/bin/lanterra\nX-GNOME-Autostart-enabled=false\n");
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);

    // Registering writes the new entry and deletes the earlier one.
    ASSERT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);
    EXPECT_EQ(readFile(entryPath), item.entryContents());
    // Left in place, it would start a second utility at login.
    EXPECT_FALSE(std::filesystem::exists(earlierEntryPath));
}

TEST_F(XdgAutostartLoginItemTest, TheNewEntryDecidesWhenBothExistAndUnregisteringRemovesBoth) {
    writeFile(earlierEntryPath, "[Desktop Entry]\nExec=/usr/bin/lanterra\n");
    writeFile(entryPath, "[Desktop Entry]\nExec=/usr/bin/lanterra\nHidden=true\n");
    // The new entry is Hidden, so the status is notRegistered although the earlier entry is on.
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);

    ASSERT_EQ(item.unregisterItem(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(entryPath));
    EXPECT_FALSE(std::filesystem::exists(earlierEntryPath));
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
}

TEST_F(XdgAutostartLoginItemTest, RegisteringWritesAReadableEntryThatStartsTheProgram) {
    ASSERT_EQ(item.registerItem(), std::nullopt);
    const std::string contents = readFile(entryPath);
    EXPECT_EQ(contents, item.entryContents());
    // Quoted because the path holds a space.
    EXPECT_NE(contents.find("\nExec=\"/opt/Lanterra 1/bin/lanterra\"\n"), std::string::npos) << contents;
    // rfind at 0 is a starts-with test: the file must open with the group header and then
    // Type=Application.
    EXPECT_EQ(contents.rfind("[Desktop Entry]\nType=Application\n", 0), 0u);
    struct stat st {};
    ASSERT_EQ(::stat(entryPath.c_str(), &st), 0);
    // 0644: the owner may write, everyone may read.
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // Nothing but the entry is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(config / "autostart"),
                            std::filesystem::directory_iterator()),
              1);
}

struct EntryCase {
    std::string name;
    std::string contents;
    LoginItemStatus status;
};

class XdgAutostartStatusTest : public XdgAutostartLoginItemTest, public ::testing::WithParamInterface<EntryCase> {};

// The status is read from the file on each call, so writing and removing the entry between calls
// changes the answer.
TEST_P(XdgAutostartStatusTest, TheStatusIsReadFromTheEntryEveryTime) {
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
    writeFile(entryPath, GetParam().contents);
    EXPECT_EQ(item.status(), GetParam().status);
    std::filesystem::remove(entryPath);
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
}

// HiddenSpaced allows spaces around =; OtherGroup shows keys count only inside [Desktop Entry];
// Commented shows lines starting with # are skipped.
INSTANTIATE_TEST_SUITE_P(
    Entries, XdgAutostartStatusTest,
    ::testing::Values(
        EntryCase{"Plain", "[Desktop Entry]\nType=Application\nExec=lanterra\n", LoginItemStatus::enabled},
        EntryCase{"Hidden", "[Desktop Entry]\nExec=lanterra\nHidden=true\n", LoginItemStatus::notRegistered},
        EntryCase{"HiddenSpaced", "[Desktop Entry]\nHidden = true\n", LoginItemStatus::notRegistered},
        EntryCase{"HiddenFalse", "[Desktop Entry]\nHidden=false\n", LoginItemStatus::enabled},
        EntryCase{"GnomeDisabled", "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n",
                  LoginItemStatus::notRegistered},
        EntryCase{"GnomeEnabled", "[Desktop Entry]\nX-GNOME-Autostart-enabled=true\n", LoginItemStatus::enabled},
        EntryCase{"OtherGroup", "[Desktop Entry]\nExec=lanterra\n[Desktop Action x]\nHidden=true\n",
                  LoginItemStatus::enabled},
        EntryCase{"Commented", "[Desktop Entry]\n# Hidden=true\n", LoginItemStatus::enabled}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(XdgAutostartLoginItemTest, RegisteringReplacesASwitchedOffEntry) {
    writeFile(entryPath, "[Desktop Entry]\nExec=lanterra\nHidden=true\n");
    ASSERT_EQ(item.status(), LoginItemStatus::notRegistered);
    ASSERT_EQ(item.registerItem(), std::nullopt);
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);
    EXPECT_EQ(readFile(entryPath), item.entryContents());
}

TEST_F(XdgAutostartLoginItemTest, AFailureNamesTheSystemsReasonAndTheEntry) {
    // A plain file named autostart makes the folder impossible, so writing the entry fails with
    // ENOTDIR and the error names the entry path.
    writeFile(config / "autostart", "a file, not a folder");
    const auto error = item.registerItem();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "NSPOSIXErrorDomain");
    EXPECT_EQ(error->code, ENOTDIR);
    EXPECT_EQ(error->details.at("NSFilePath"), entryPath);
    // Unregistering fails the same way instead of treating the unreachable entry as already gone.
    EXPECT_EQ(item.unregisterItem()->code, ENOTDIR);
}

struct ExecCase {
    std::string path;
    std::string value;
};

class DesktopEntryExecTest : public ::testing::TestWithParam<ExecCase> {};

TEST_P(DesktopEntryExecTest, QuotesThePathForTheExecKey) {
    EXPECT_EQ(desktopEntryExecValue(GetParam().path), GetParam().value);
}

// A plain path stays bare; a space forces double quotes; % is doubled even unquoted. Inside quotes
// ", $ and ` get a backslash, and then every backslash is doubled for the entry's string escaping,
// so " becomes \\" and one backslash becomes four; a newline is written as backslash-n.
INSTANTIATE_TEST_SUITE_P(Paths, DesktopEntryExecTest,
                         ::testing::Values(ExecCase{"/usr/bin/lanterra", "/usr/bin/lanterra"},
                                           ExecCase{"/opt/a b/lanterra", R"("/opt/a b/lanterra")"},
                                           ExecCase{"/opt/100%/lanterra", "/opt/100%%/lanterra"},
                                           ExecCase{R"(/opt/"q" $x `c`/l)", R"("/opt/\\"q\\" \\$x \\`c\\`/l")"},
                                           ExecCase{R"(/opt/back\slash)", R"("/opt/back\\\\slash")"},
                                           ExecCase{"/opt/new\nline", "\"/opt/new\\nline\""}));

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, LoginItemServiceContract, desktop::DesktopLoginItemTraits);
}  // namespace lanterra::testsupport
