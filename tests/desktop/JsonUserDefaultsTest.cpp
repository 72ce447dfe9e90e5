/*
 * Tests the settings store that keeps values in a JSON file. Values of every kind must come back
 * with their type, and each set or remove must reach the file. Only a private file may be left in
 * a private directory, and the file is read just once. Content that is not a settings object is
 * moved to a numbered .corrupt-N file and logged once without quoting it. Nulls read as absent. A
 * failed write is logged each time while the value stays in memory, and the default path follows
 * XDG_CONFIG_HOME or HOME. Helpers capture log lines, list a directory, read permission bits and
 * set an environment variable for a scope.
 */
#include "platform/desktop/JsonUserDefaults.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "desktop/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using platform::Array;
using platform::Dictionary;
using platform::Value;
using testsupport::readFile;
using testsupport::TemporaryDirectory;

// Keeps every logged line so tests can count the entries and search their text.
class RecordingLog : public platform::ProcessLog {
public:
    void log(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// A missing or unreadable directory gives an empty set, so a test that expects exactly one name
// fails instead of crashing.
std::set<std::string> namesIn(const std::string& directory) {
    std::set<std::string> names;
    if (DIR* dir = ::opendir(directory.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..") names.insert(name);
        }
        ::closedir(dir);
    }
    return names;
}

// Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits, so the result compares directly with 0600 or 0700; a failed stat gives 0, which matches
// neither.
mode_t permissions(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

class JsonUserDefaultsTest : public ::testing::Test {
protected:
    TemporaryDirectory home;
    // A directory that does not exist yet, so the store has to make it.
    std::string directory = home / "config/lanterra";
    std::string file = directory + "/defaults.json";
    RecordingLog log;
};

// Each value is written by one instance and read by a new one. Comparing storage().index() as well
// as equality means the variant alternative must survive, so 2.0 must come back as a real, not an
// integer. The list mixes kinds and nests an empty array and a dictionary, so element order and
// nesting are checked too.
TEST_F(JsonUserDefaultsTest, everyKindOfValueReadsBackWithItsTypeAndOrder) {
    const Dictionary server = {{"address", Value("smb://nas/共有")}, {"favorite", Value(true)},
                               {"port", Value(445)}};
    const std::vector<std::pair<std::string, Value>> values = {
        {"flag", Value(true)},
        {"off", Value(false)},
        {"zero", Value(0)},
        {"count", Value(std::int64_t{-9007199254740993})},
        {"wholeReal", Value(2.0)},
        {"real", Value(0.1)},
        {"text", Value("日本語 \"quoted\" \\ and\nnewline")},
        {"empty", Value("")},
        {"list", Value(Array{Value(3), Value("b"), Value(1.5), Value(false), Value(Array{}),
                             Value(server), Value("a")})},
        {"record", Value(server)},
    };
    {
        JsonUserDefaults defaults(file, log);
        for (const auto& [key, value] : values) defaults.setObject(key, value);
    }
    // A new instance knows only what is in the file.
    JsonUserDefaults reread(file, log);
    for (const auto& [key, value] : values) {
        auto stored = reread.object(key);
        ASSERT_TRUE(stored) << key;
        EXPECT_EQ(*stored, value) << key;
        EXPECT_EQ(stored->storage().index(), value.storage().index()) << key;
    }
    EXPECT_FALSE(reread.object("never-set"));
    // A file that did not exist at the start is not treated as corrupt, so nothing is logged.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonUserDefaultsTest, removingAKeyIsWrittenThrough) {
    {
        JsonUserDefaults defaults(file, log);
        defaults.setObject("kept", Value(1));
        defaults.setObject("gone", Value(2));
        defaults.removeObject("gone");
        EXPECT_FALSE(defaults.object("gone"));
    }
    // The new instance does not see "gone", so the removal was written to the file and not only
    // dropped from memory.
    JsonUserDefaults reread(file, log);
    EXPECT_FALSE(reread.object("gone"));
    EXPECT_EQ(reread.object("kept"), Value(1));
}

TEST_F(JsonUserDefaultsTest, writesLeaveOnlyThePrivateFileInAPrivateDirectory) {
    JsonUserDefaults defaults(file, log);
    for (int i = 0; i < 5; ++i) defaults.setObject("key" + std::to_string(i), Value(i));
    // Five writes leave only the settings file, so whatever a write uses on the way must be
    // renamed into place or removed each time.
    EXPECT_EQ(namesIn(directory), std::set<std::string>{"defaults.json"});
    EXPECT_EQ(permissions(file), 0600u);
    EXPECT_EQ(permissions(directory), 0700u);
}

// The file is made world-readable beforehand. Reading it leaves it as it is; the next write
// replaces it, and the result must be 0600.
TEST_F(JsonUserDefaultsTest, replacingAFileMadeByOthersMakesItPrivate) {
    ASSERT_EQ(::mkdir((home / "config").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    home.write("config/lanterra/defaults.json", R"({"old": true})");
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);

    JsonUserDefaults defaults(file, log);
    EXPECT_EQ(defaults.object("old"), Value(true));
    defaults.setObject("new", Value(1));
    EXPECT_EQ(permissions(file), 0600u);
}

TEST_F(JsonUserDefaultsTest, readsTheFileOnlyOnce) {
    JsonUserDefaults defaults(file, log);
    defaults.setObject("key", Value("first"));
    // Changed behind its back: the store keeps what it has.
    home.write("config/lanterra/defaults.json", R"({"key": "outside"})");
    EXPECT_EQ(defaults.object("key"), Value("first"));
}

// Each content gets a directory of its own, so the numbering starts at corrupt-1 every time and
// the listing shows only the set-aside file.
TEST_F(JsonUserDefaultsTest, aFileThatIsNotASettingsObjectIsSetAsideAndNeverOverwritten) {
    const std::string contents[] = {
        "{\"AutoConnectServersV3\": [", "[1, 2, 3]", "\"just a string\"", "", "\xFF\xFE{}",
    };
    for (const auto& bytes : contents) {
        TemporaryDirectory place;
        const std::string path = place.write("defaults.json", bytes);
        RecordingLog lines;
        {
            JsonUserDefaults defaults(path, lines);
            EXPECT_FALSE(defaults.object("AutoConnectServersV3")) << bytes;
            ASSERT_EQ(lines.lines.size(), 1u) << bytes;
            EXPECT_NE(lines.lines[0].find("defaults.json.corrupt-1"), std::string::npos) << lines.lines[0];
            EXPECT_EQ(namesIn(place.path()), std::set<std::string>{"defaults.json.corrupt-1"});
            EXPECT_EQ(readFile(place / "defaults.json.corrupt-1"), bytes);

            // This write makes a new valid file beside the set-aside copy. Reading it back must
            // not log again, and the copy must keep its original bytes.
            defaults.setObject("fresh", Value(true));
        }
        EXPECT_EQ(readFile(place / "defaults.json.corrupt-1"), bytes);
        JsonUserDefaults reread(path, lines);
        EXPECT_EQ(reread.object("fresh"), Value(true));
        EXPECT_EQ(lines.lines.size(), 1u);
    }
}

// corrupt-1 already exists, so the broken file must go to corrupt-2 and the earlier copy must stay
// as it was.
TEST_F(JsonUserDefaultsTest, anEarlierSetAsideFileIsKept) {
    TemporaryDirectory place;
    place.write("defaults.json.corrupt-1", "earlier");
    const std::string path = place.write("defaults.json", "{broken");
    JsonUserDefaults defaults(path, log);
    EXPECT_FALSE(defaults.object("anything"));
    EXPECT_EQ(readFile(place / "defaults.json.corrupt-1"), "earlier");
    EXPECT_EQ(readFile(place / "defaults.json.corrupt-2"), "{broken");
}

// The broken file holds a value that looks like a password; the one log line must not contain it.
TEST_F(JsonUserDefaultsTest, theLogLineDoesNotQuoteTheFile) {
    TemporaryDirectory place;
    const std::string path = place.write("defaults.json", R"({"password": "hunter2", oops})");
    JsonUserDefaults defaults(path, log);
    EXPECT_FALSE(defaults.object("password"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].find("hunter2"), std::string::npos) << log.lines[0];
}

// A top-level null key reads as absent. A null inside an array is dropped, so three elements
// become two. A null member is removed from its dictionary, leaving it empty. None of this counts
// as corruption.
TEST_F(JsonUserDefaultsTest, nullsReadAsAbsent) {
    TemporaryDirectory place;
    const std::string path = place.write("defaults.json", R"({"a": null, "b": [1, null, 2], "c": {"d": null}})");
    JsonUserDefaults defaults(path, log);
    EXPECT_FALSE(defaults.object("a"));
    EXPECT_EQ(defaults.object("b"), Value(Array{Value(1), Value(2)}));
    EXPECT_EQ(defaults.object("c"), Value(Dictionary{}));
    EXPECT_TRUE(log.lines.empty());
}

// Making config/lanterra fails because config is a regular file, so each setObject logs its own
// line naming the file and the reason, and the values stay readable from memory.
TEST_F(JsonUserDefaultsTest, aFailedWriteIsLoggedEachTimeAndTheValueStillHolds) {
    // The settings directory cannot be made where a file stands.
    home.write("config", "a file, not a directory");
    JsonUserDefaults defaults(file, log);
    defaults.setObject("first", Value(1));
    defaults.setObject("second", Value(2));
    EXPECT_EQ(log.lines.size(), 2u);
    for (const auto& line : log.lines) {
        EXPECT_NE(line.find("Not a directory"), std::string::npos) << line;
        EXPECT_NE(line.find(file), std::string::npos) << line;
    }
    EXPECT_EQ(defaults.object("first"), Value(1));
    EXPECT_EQ(defaults.object("second"), Value(2));
}

// The first read finds no file. A non-empty directory then takes the file's name, so the final
// rename fails; the one logged failure must leave behind nothing but that directory.
TEST_F(JsonUserDefaultsTest, aFailedReplaceLeavesNoTemporaryFile) {
    JsonUserDefaults defaults(file, log);
    EXPECT_FALSE(defaults.object("key"));
    // Then a directory appears where the file should be: the final rename fails.
    ASSERT_EQ(::mkdir((home / "config").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    home.makeDirectory("config/lanterra/defaults.json");
    home.write("config/lanterra/defaults.json/inside", "keeps the directory non-empty");
    defaults.setObject("key", Value(1));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(namesIn(directory), std::set<std::string>{"defaults.json"});
}

// Sets a variable, or unsets it when value is null, for the object's lifetime, and restores the
// old value or its absence on destruction. Only the name pointer is kept, so it must outlive the
// object, as the string literals passed here do.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(JsonUserDefaultsPathTest, liesInTheUsersConfigDirectory) {
    struct Case {
        const char* configHome;
        std::string expected;
    };
    // An absolute XDG_CONFIG_HOME is used, with a trailing slash trimmed. When it is unset, empty
    // or relative, the file goes under HOME/.config.
    const Case cases[] = {
        {"/xdg/config", "/xdg/config/lanterra/defaults.json"},
        {"/xdg/config/", "/xdg/config/lanterra/defaults.json"},
        {nullptr, "/home/alice/.config/lanterra/defaults.json"},
        {"", "/home/alice/.config/lanterra/defaults.json"},
        {"relative/config", "/home/alice/.config/lanterra/defaults.json"},
    };
    EnvironmentVariable home("HOME", "/home/alice");
    for (const auto& c : cases) {
        // Each case's setting is undone at the end of its loop pass, and HOME is restored when the
        // test ends.
        EnvironmentVariable config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(JsonUserDefaults::defaultFilePath(), c.expected) << (c.configHome ? c.configHome : "(unset)");
    }
}

}  // namespace
}  // namespace lanterra::desktop
