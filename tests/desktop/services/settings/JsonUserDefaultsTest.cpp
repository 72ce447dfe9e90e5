/*
 * Tests JsonUserDefaults, a settings store kept as one JSON object in a file. The tests create the
 * file, lock it and replace it. They check that it notices changes made by others, leaves files it
 * must not touch in place, and sets unreadable documents aside only when a change is saved. The
 * tests work against real temporary directories and inspect them with namesIn and permissions. A
 * RecordingLog captures every line the store reports, and most tests require exact line counts.
 * The harness at the top feeds the shared UserDefaultsContract, which is instantiated at the end
 * of the file.
 */
#include "platform/desktop/services/settings/JsonUserDefaults.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/desktop/services/files/AtomicFile.h"
#include "platform/desktop/services/settings/ValueJson.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OverridingPlatform.h"
#include "servers/ServerEntry.h"
#include "servers/ServerStore.h"
#include "support/TemporaryDirectory.h"
#include "support/contracts/UserDefaultsContract.h"

namespace lanterra::desktop {
namespace {

using platform::Array;
using platform::Dictionary;
using platform::Value;
using testsupport::readFile;
using testsupport::TemporaryDirectory;

// Keeps every logged line in order, so tests can count lines and match their wording.
class RecordingLog : public platform::ProcessLog {
public:
    void log(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Lists a directory without "." and "..", and gives an empty set when it cannot be opened. Tests
// compare against it to prove that no temporary, lock or set-aside copy appears unexpectedly.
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

// Masking with 07777 keeps the setuid, setgid and sticky bits as well as rwx. A path that cannot
// be stat'ed gives 0, so it fails any comparison with 0600.
mode_t permissions(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

// A settings file in a folder the store has to make; each reopening is a
// new store on the same file.
class JsonUserDefaultsHarness {
public:
    platform::UserDefaults& defaults() { return first_; }
    // Each call makes a new store on the same file. readers_ owns it, so the returned reference
    // stays valid for the harness's lifetime.
    platform::UserDefaults& reopened() { return *readers_.emplace_back(std::make_unique<JsonUserDefaults>(file_, log_)); }
    // Any logged line during a contract test counts as a failure, since the contract only uses
    // well-formed files.
    ~JsonUserDefaultsHarness() { EXPECT_TRUE(log_.lines.empty()); }

private:
    TemporaryDirectory home_;
    // Members initialise in declaration order, so home_ must come before file_, and file_ and log_
    // before first_.
    std::string file_ = home_ / "config/lanterra/defaults.json";
    RecordingLog log_;
    JsonUserDefaults first_{file_, log_};
    std::vector<std::unique_ptr<JsonUserDefaults>> readers_;
};

class JsonUserDefaultsTest : public ::testing::Test {
protected:
    TemporaryDirectory home;
    // A directory that does not exist yet, so the store has to make it.
    std::string directory = home / "config/lanterra";
    // The store is handed only this path, so it must make both missing directory levels itself.
    std::string file = directory + "/defaults.json";
    RecordingLog log;
};

// Five separate saves must leave no temporary files behind, only the file and its lock.
TEST_F(JsonUserDefaultsTest, WritesLeaveOnlyThePrivateFileInAPrivateDirectory) {
    JsonUserDefaults defaults(file, log);
    for (int i = 0; i < 5; ++i) defaults.setObject("key" + std::to_string(i), Value(i));
    // Beside the file only the lock that writers take turns on.
    EXPECT_EQ(namesIn(directory), (std::set<std::string>{"defaults.json", "defaults.json.lock"}));
    EXPECT_EQ(permissions(file), 0600u);
    EXPECT_EQ(permissions(file + ".lock"), 0600u);
    // The directory the store makes is owner-only as well.
    EXPECT_EQ(permissions(directory), 0700u);
}

// A save killed between writing its temporary and renaming it leaves the
// temporary behind; the next save removes such leftovers of this file and
// nothing else that lies beside it.
TEST_F(JsonUserDefaultsTest, TheNextSaveRemovesTemporariesLeftByAKilledSave) {
    {
        // The first store writes the real file, so the leftovers below sit beside a valid settings
        // file.
        JsonUserDefaults first(file, log);
        first.setObject("before", Value(1));
    }
    // Both names have the shape a save of this file leaves: ".defaults.json.tmp-" followed by six
    // letters or digits.
    home.write("config/lanterra/.defaults.json.tmp-a1B2c3", std::string(1000, 'x'));
    home.write("config/lanterra/.defaults.json.tmp-Zz9Yy8", "{}");
    // Not what a save of this file leaves: kept.
    home.write("config/lanterra/.defaults.json.tmp-short", "mine");
    home.write("config/lanterra/.other.json.tmp-a1B2c3", "mine");
    home.write("config/lanterra/notes.txt", "mine");
    // A directory with a temporary's name is kept too, so only files matching the shape are
    // removed.
    ASSERT_EQ(::mkdir((directory + "/.defaults.json.tmp-q1w2e3").c_str(), 0700), 0);

    JsonUserDefaults defaults(file, log);
    defaults.setObject("after", Value(2));

    EXPECT_EQ(namesIn(directory),
              (std::set<std::string>{"defaults.json", "defaults.json.lock", ".defaults.json.tmp-short",
                                     ".other.json.tmp-a1B2c3", "notes.txt", ".defaults.json.tmp-q1w2e3"}));
    // The cleanup must not touch the real file: the value saved before the leftovers appeared is
    // still read.
    EXPECT_EQ(defaults.object("before"), Value(1));
    EXPECT_EQ(defaults.object("after"), Value(2));
}

TEST_F(JsonUserDefaultsTest, ReplacingAFileMadeByOthersMakesItPrivate) {
    ASSERT_EQ(::mkdir((home / "config").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    home.write("config/lanterra/defaults.json", R"({"old": true})");
    // Simulates a file another program made readable by others. The rename-based save must replace
    // it with an owner-only one.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);

    JsonUserDefaults defaults(file, log);
    EXPECT_EQ(defaults.object("old"), Value(true));
    defaults.setObject("new", Value(1));
    EXPECT_EQ(permissions(file), 0600u);
}

TEST_F(JsonUserDefaultsTest, AReaderSeesTheFileAsItIsNow) {
    // Each change made behind the store's back, after it wrote {"key": "first"}.
    struct Case {
        const char* change;
        std::function<void(const std::string& path)> make;
        // An empty optional means the key should read as absent.
        std::optional<Value> seen;
    };
    const Case cases[] = {
        {"rewritten in place",
         [](const std::string& path) { std::ofstream(path, std::ios::trunc) << R"({"key": "outside"})"; },
         Value("outside")},
        // Same size as the store's own file, so only the inode tells.
        {"replaced by a rename",
         [](const std::string& path) {
             const std::string written = readFile(path);
             std::string same = written;
             same.replace(same.find("first"), 5, "other");
             ASSERT_EQ(same.size(), written.size());
             std::ofstream(path + ".new") << same;
             ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
         },
         Value("other")},
        {"removed", [](const std::string& path) { ASSERT_EQ(::unlink(path.c_str()), 0); }, std::nullopt},
    };
    for (const auto& c : cases) {
        // A fresh directory for each case, so one case's external change cannot leak into the
        // next.
        TemporaryDirectory place;
        const std::string path = place / "defaults.json";
        JsonUserDefaults defaults(path, log);
        defaults.setObject("key", Value("first"));
        // The first read fills whatever the store remembers of the file, so the external change
        // must be noticed against that.
        ASSERT_EQ(defaults.object("key"), Value("first")) << c.change;
        c.make(path);
        EXPECT_EQ(defaults.object("key"), c.seen) << c.change;
    }
    EXPECT_TRUE(log.lines.empty());
}

// Two stores on one file must re-read it rather than serving stale cached values.
TEST_F(JsonUserDefaultsTest, TwoStoresOnOneFileSeeEachOthersWritesAndKeepEachOthersKeys) {
    JsonUserDefaults first(file, log);
    JsonUserDefaults second(file, log);
    first.setObject("a", Value(1));
    EXPECT_EQ(second.object("a"), Value(1));
    first.setObject("a", Value(2));
    EXPECT_EQ(second.object("a"), Value(2));

    // The second store read the file before the first wrote "fromFirst";
    // its own write must not drop that key.
    EXPECT_FALSE(second.object("fromFirst"));
    first.setObject("fromFirst", Value("kept"));
    // The second store saves after the first added "fromFirst". The saved file must still hold
    // that key, so the write builds on the file as it is now.
    second.setObject("fromSecond", Value(true));
    EXPECT_EQ(first.object("fromSecond"), Value(true));

    // A brand-new store proves the merged result reached disk, not just the two stores' memory.
    JsonUserDefaults reread(file, log);
    EXPECT_EQ(reread.object("a"), Value(2));
    EXPECT_EQ(reread.object("fromFirst"), Value("kept"));
    EXPECT_EQ(reread.object("fromSecond"), Value(true));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonUserDefaultsTest, SomethingThatIsNotARegularFileReadsAsNothingAndIsLeftInPlace) {
    struct Case {
        const char* kind;
        std::function<void(const std::string& path)> make;
        // The file type that must still be at the path after the writes, showing the store left it
        // alone.
        mode_t type;
    };
    const Case cases[] = {
        // Opening a FIFO for reading would wait for a writer forever.
        {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, S_IFIFO},
        {"directory", [](const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0700), 0); }, S_IFDIR},
    };
    for (const auto& c : cases) {
        TemporaryDirectory place;
        const std::string path = place / "defaults.json";
        c.make(path);
        RecordingLog lines;
        JsonUserDefaults defaults(path, lines);
        EXPECT_FALSE(defaults.object("key")) << c.kind;
        // The second read adds no line: the problem is reported once, not on every read.
        EXPECT_FALSE(defaults.object("key")) << c.kind;
        ASSERT_EQ(lines.lines.size(), 1u) << c.kind;
        EXPECT_NE(lines.lines[0].find("not a regular file"), std::string::npos) << lines.lines[0];

        defaults.setObject("key", Value(1));
        defaults.setObject("other", Value(2));
        // One line for each write that could not be made.
        EXPECT_EQ(lines.lines.size(), 3u) << c.kind;
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0) << c.kind;
        EXPECT_EQ(st.st_mode & S_IFMT, c.type) << c.kind;
        // The lock file appears because writes take it. No temporary survives the refused saves.
        EXPECT_EQ(namesIn(place.path()), (std::set<std::string>{"defaults.json", "defaults.json.lock"})) << c.kind;
        EXPECT_EQ(defaults.object("key"), Value(1)) << c.kind;
    }
}

// Whether another open of the lock file could take it at the moment each line
// is logged.
class LockProbingLog : public platform::ProcessLog {
public:
    explicit LockProbingLog(std::string lockPath) : lockPath_(std::move(lockPath)) {}
    void log(std::string_view) override {
        const int fd = ::open(lockPath_.c_str(), O_RDWR | O_CLOEXEC);
        // Records true only when the lock is genuinely taken by someone else. A missing lock file,
        // which open cannot reach, counts as not held.
        heldElsewhere.push_back(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK);
        if (fd >= 0) ::close(fd);
    }
    std::vector<bool> heldElsewhere;

private:
    std::string lockPath_;
};

// The FIFO makes the store log once while reading and once while writing. The probe therefore
// samples the lock at a moment inside each operation.
TEST_F(JsonUserDefaultsTest, AChangeIsMadeHoldingTheLockAndAReadIsNot) {
    // A FIFO makes both the read and the write log a line, from inside.
    TemporaryDirectory place;
    const std::string path = place / "defaults.json";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    LockProbingLog probe(path + ".lock");
    JsonUserDefaults defaults(path, probe);
    EXPECT_FALSE(defaults.object("key"));
    defaults.setObject("key", Value(1));
    // Reading took no lock (false), while the change was made under it (true).
    EXPECT_EQ(probe.heldElsewhere, (std::vector<bool>{false, true}));
    // Released once the change is over.
    const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The lock must be free again once the write has returned.
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    ::close(fd);
}

TEST_F(JsonUserDefaultsTest, ASymbolicLinkStaysALinkToTheFileThatIsWritten) {
    struct Case {
        const char* kind;
        bool targetExists;
    };
    const Case cases[] = {{"link to a file", true}, {"link to a file not made yet", false}};
    for (const auto& c : cases) {
        TemporaryDirectory place;
        place.makeDirectory("dotfiles");
        const std::string target = place / "dotfiles/lanterra.json";
        if (c.targetExists) place.write("dotfiles/lanterra.json", R"({"old": 1})");
        // A relative link, as a dotfiles manager makes them.
        const std::string link = place / "defaults.json";
        // A relative link resolves against the link's own directory, so the store must follow it
        // rather than write beside itself.
        ASSERT_EQ(::symlink("dotfiles/lanterra.json", link.c_str()), 0);

        JsonUserDefaults defaults(link, log);
        // A dangling link reads as no defaults, without a log line.
        EXPECT_EQ(defaults.object("old"), c.targetExists ? std::optional<Value>(Value(1)) : std::nullopt) << c.kind;
        defaults.setObject("new", Value(2));

        struct stat st {};
        ASSERT_EQ(::lstat(link.c_str(), &st), 0) << c.kind;
        // The link itself must survive, so the save must replace the target rather than renaming
        // over the link.
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.kind;
        EXPECT_NE(readFile(target).find("\"new\""), std::string::npos) << c.kind;
        EXPECT_EQ(permissions(target), 0600u) << c.kind;
        // The temporary lives beside the target and is gone afterwards.
        EXPECT_EQ(namesIn(place / "dotfiles"), std::set<std::string>{"lanterra.json"}) << c.kind;
        JsonUserDefaults reread(link, log);
        EXPECT_EQ(reread.object("new"), Value(2)) << c.kind;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonUserDefaultsTest, AFileThatIsNotASettingsObjectIsReadAsNothingAndSetAsideOnlyByAWrite) {
    // The cases are a cut-off object, an array, a bare string, an empty file, and invalid bytes
    // before an object. None of them is a settings object.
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
            // Repeated reads must not log again or move the file.
            EXPECT_FALSE(defaults.object("AutoConnectServersV3")) << bytes;
            // Read, it stays where it is: it could be a file being saved.
            ASSERT_EQ(lines.lines.size(), 1u) << bytes;
            // No lock file yet: reading never takes the lock.
            EXPECT_EQ(namesIn(place.path()), std::set<std::string>{"defaults.json"}) << bytes;
            EXPECT_EQ(readFile(path), bytes);

            // Only a write sets the bad file aside, then saves a fresh one in its place.
            defaults.setObject("fresh", Value(true));
            ASSERT_EQ(lines.lines.size(), 2u) << bytes;
            EXPECT_NE(lines.lines[1].find("moved aside to " + place / "defaults.json.corrupt-1"), std::string::npos)
                << lines.lines[1];
            EXPECT_EQ(namesIn(place.path()), (std::set<std::string>{"defaults.json", "defaults.json.corrupt-1",
                                                                    "defaults.json.lock"}));
        }
        // After the store is gone, the set-aside copy still holds the original bytes exactly.
        EXPECT_EQ(readFile(place / "defaults.json.corrupt-1"), bytes);
        JsonUserDefaults reread(path, lines);
        EXPECT_EQ(reread.object("fresh"), Value(true));
        // The fresh file is valid, so re-reading adds no line.
        EXPECT_EQ(lines.lines.size(), 2u);
    }
}

TEST_F(JsonUserDefaultsTest, EachLogLineIsOneSentenceNamingTheFileAndWhatWasWrongWithIt) {
    TemporaryDirectory place;
    const std::string path = place.write("defaults.json", "[1]");
    RecordingLog lines;
    JsonUserDefaults defaults(path, lines);
    EXPECT_FALSE(defaults.object("key"));
    defaults.setObject("key", Value(1));
    // One line for finding the bad file at read time, and one for moving it aside when the change
    // was saved.
    EXPECT_EQ(lines.lines, (std::vector<std::string>{
                               "Lanterra defaults error: " + path +
                                   " is not a JSON object; it is read as no defaults and will be moved aside "
                                   "before a change is saved",
                               "Lanterra defaults error: " + path + " is not a JSON object; it was moved aside to " +
                                   path + ".corrupt-1 before new defaults were saved",
                           }));
}

TEST_F(JsonUserDefaultsTest, AFileBeingRewrittenWhileItIsReadIsNeverSetAside) {
    // An editor saving in place: the file is first empty, then half
    // written, then whole. A reader meeting each stage.
    TemporaryDirectory place;
    const std::string whole = R"({"AutoConnectServersV3": [{"address": "smb://nas/share"}], "other": 1})";
    const std::string path = place.write("defaults.json", whole);
    JsonUserDefaults defaults(path, log);
    // The stages are an empty file, half the text, all but the closing brace, and the whole text.
    // Only the last one is a complete object.
    for (const std::size_t written : {std::size_t{0}, whole.size() / 2, whole.size() - 1, whole.size()}) {
        std::ofstream(path, std::ios::trunc) << whole.substr(0, written);
        const bool complete = written == whole.size();
        EXPECT_EQ(defaults.object("other"), complete ? std::optional<Value>(Value(1)) : std::nullopt) << written;
        // A read never sets a half-written file aside and takes no lock, so the directory holds
        // only the file.
        EXPECT_EQ(namesIn(place.path()), std::set<std::string>{"defaults.json"}) << written;
    }
    EXPECT_EQ(readFile(path), whole);
}

TEST_F(JsonUserDefaultsTest, ReadersRacingAnEditorThatSavesInPlaceNeverMoveItsFile) {
    TemporaryDirectory place;
    const std::string whole = R"({"AutoConnectServersV3": [{"address": "smb://nas/share"}], "other": 1})";
    const std::string path = place.write("defaults.json", whole);
    std::atomic<bool> done = false;
    // The editor truncates, flushes half the document, then writes the rest, 500 times over.
    // Readers therefore meet empty, half and whole files.
    std::thread editor([&] {
        for (int save = 0; save < 500; ++save) {
            std::ofstream saving(path, std::ios::trunc);
            saving << whole.substr(0, whole.size() / 2) << std::flush;
            saving << whole.substr(whole.size() / 2);
        }
        done = true;
    });
    RecordingLog lines;
    int reads = 0;
    while (!done) {
        // A new store each time, so each iteration reads the file from scratch at whatever stage
        // it is in.
        JsonUserDefaults reader(path, lines);
        const auto other = reader.object("other");
        // A partial file reads as absent. Any value that is read must be the complete one.
        if (other) {
            EXPECT_EQ(*other, Value(1));
        }
        ++reads;
    }
    editor.join();
    EXPECT_GT(reads, 0);
    // However the reads interleaved, nothing was moved aside and the editor's final save is
    // intact.
    EXPECT_EQ(namesIn(place.path()), std::set<std::string>{"defaults.json"});
    EXPECT_EQ(readFile(path), whole);
    JsonUserDefaults after(path, lines);
    EXPECT_EQ(after.object("other"), Value(1));
}

TEST_F(JsonUserDefaultsTest, AnEarlierSetAsideFileIsKept) {
    TemporaryDirectory place;
    place.write("defaults.json.corrupt-1", "earlier");
    const std::string path = place.write("defaults.json", "{broken");
    JsonUserDefaults defaults(path, log);
    defaults.setObject("key", Value(1));
    EXPECT_EQ(readFile(place / "defaults.json.corrupt-1"), "earlier");
    // An existing corrupt-1 is kept, and the next free number, 2, is used.
    EXPECT_EQ(readFile(place / "defaults.json.corrupt-2"), "{broken");
}

TEST_F(JsonUserDefaultsTest, TheLogLineDoesNotQuoteTheFile) {
    TemporaryDirectory place;
    const std::string path = place.write("defaults.json", R"({"password": "hunter2", oops})");
    JsonUserDefaults defaults(path, log);
    EXPECT_FALSE(defaults.object("password"));
    defaults.setObject("key", Value(1));
    // One line from the read and one from the write. Neither may contain text from the file.
    ASSERT_EQ(log.lines.size(), 2u);
    for (const auto& line : log.lines) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

TEST_F(JsonUserDefaultsTest, ADocumentNestedTooDeeplyReadsAsNothing) {
    struct Case {
        const char* kind;
        std::string text;
        bool readable;
    };
    // Builds the text {"deep": followed by depth openers and depth closers, then }. Counting the
    // top-level object, the document has depth + 1 levels.
    auto nested = [](std::size_t depth, const std::string& open, const std::string& close) {
        std::string text = "{\"deep\": ";
        for (std::size_t i = 0; i < depth; ++i) text += open;
        for (std::size_t i = 0; i < depth; ++i) text += close;
        return text + "}";
    };
    const Case cases[] = {
        {"100000 arrays", nested(100000, "[", "]"), false},
        {"100000 objects", nested(100000, "{\"k\":", "}"), false},
        // The top-level object is the first of the 256 allowed levels.
        {"at the limit", nested(maximumJsonNesting - 1, "[", "]"), true},
        {"one past the limit", nested(maximumJsonNesting, "[", "]"), false},
    };
    for (const auto& c : cases) {
        TemporaryDirectory place;
        const std::string path = place.write("defaults.json", c.text);
        RecordingLog lines;
        JsonUserDefaults defaults(path, lines);
        EXPECT_EQ(defaults.object("deep").has_value(), c.readable) << c.kind;
        // An over-deep document is reported once, and a document at the limit is read silently.
        ASSERT_EQ(lines.lines.size(), c.readable ? 0u : 1u) << c.kind;
        if (!c.readable) {
            EXPECT_NE(lines.lines[0].find("nested deeper than 256 levels"), std::string::npos) << lines.lines[0];
        }
    }
}

TEST_F(JsonUserDefaultsTest, ANumberBeyondTheRangeOfARealIsAValueOfTheWrongTypeAndSpoilsNothingElse) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::string number;
        Value expected;
    };
    // 1.7976931348623157e308 is the largest finite double, and the ...159e308 case rounds past it
    // to infinity. 18446744073709551616 is 2^64, which no 64-bit integer holds, so it is read as a
    // real.
    const Case cases[] = {
        {"1e400", Value(infinity)},
        {"-1e400", Value(-infinity)},
        {"1.7976931348623159e308", Value(infinity)},
        {"123456789012345678901234567890e300", Value(infinity)},
        // An integer too long for any real.
        {std::string(400, '9'), Value(infinity)},
        // Below the smallest real it is simply zero (or nearly).
        {"1e-400", Value(0.0)},
        {"1.7976931348623157e308", Value(1.7976931348623157e308)},
        {"18446744073709551616", Value(18446744073709551616.0)},
    };
    for (const auto& c : cases) {
        const std::string& number = c.number;
        TemporaryDirectory place;
        // The same number at the top, in a record, in a list, and in a
        // string, which is only text.
        const std::string path = place.write(
            "defaults.json", "{\"X\": " + number + ", \"record\": {\"address\": \"smb://nas/a\", \"favorite\": " +
                                 number + "}, \"list\": [1, " + number + ", 2], \"text\": \"" + number +
                                 "\", \"after\": true}");
        RecordingLog lines;
        JsonUserDefaults defaults(path, lines);
        EXPECT_EQ(defaults.object("X"), c.expected) << number;
        EXPECT_EQ(defaults.object("record"),
                  Value(Dictionary{{"address", Value("smb://nas/a")}, {"favorite", c.expected}}))
            << number;
        EXPECT_EQ(defaults.object("list"), Value(Array{Value(1), c.expected, Value(2)})) << number;
        // Inside quotes the digits are only text and are returned unchanged.
        EXPECT_EQ(defaults.object("text"), Value(number)) << number;
        EXPECT_EQ(defaults.object("after"), Value(true)) << number;
        EXPECT_TRUE(lines.lines.empty()) << number;
        // An overflowing number is not an error: nothing is logged or set aside.
        EXPECT_EQ(namesIn(place.path()), std::set<std::string>{"defaults.json"}) << number;

        // Written back, the file stays readable and keeps everything else;
        // JSON has no infinity, so such a value is written as null (absent).
        defaults.setObject("new", Value(1));
        JsonUserDefaults reread(path, lines);
        EXPECT_EQ(reread.object("after"), Value(true)) << number;
        EXPECT_EQ(reread.object("new"), Value(1)) << number;
        // An infinite value is written as null and therefore reads back absent, while a finite one
        // survives the round trip.
        EXPECT_EQ(reread.object("X").has_value(), !std::isinf(*c.expected.as<double>())) << number;
        EXPECT_TRUE(lines.lines.empty()) << number;
    }
}

TEST_F(JsonUserDefaultsTest, SavedServersHoldingANumberBeyondTheRangeOfARealFollowTheRecordRules) {
    struct Case {
        const char* kind;
        std::string list;
        std::vector<ServerEntry> expected;
    };
    const Case cases[] = {
        {"as a flag", R"([{"address": "smb://nas/a", "favorite": 1e400, "autoConnect": false}])",
         {ServerEntry{"smb://nas/a", "", true, false}}},
        {"as a user name", R"([{"address": "smb://nas/a", "username": -1e400}])",
         {ServerEntry{"smb://nas/a", "", true, true}}},
        {"as an address", R"([{"address": 1e400}, {"address": "smb://nas/b"}])",
         {ServerEntry{"smb://nas/b", "", true, true}}},
        {"as a record", R"([{"address": "smb://nas/a"}, 1e400])", {}},
    };
    headless::HeadlessPlatform base;
    // ServerStore::load reads through the platform, so the override routes it to this test's
    // store.
    headless::OverridingPlatform platform(base);
    for (const auto& c : cases) {
        TemporaryDirectory place;
        const std::string path = place.write("defaults.json", "{\"AutoConnectServersV3\": " + c.list + "}");
        RecordingLog lines;
        JsonUserDefaults defaults(path, lines);
        platform.userDefaultsOverride = &defaults;
        // Bad addresses and non-record list items drop their entries, while bad values in other
        // fields leave the entry in.
        EXPECT_EQ(ServerStore::load(), c.expected) << c.kind;
        // Cleared before the store is destroyed at the end of the iteration, so the platform never
        // points at a dead store.
        platform.userDefaultsOverride = nullptr;
        EXPECT_TRUE(lines.lines.empty()) << c.kind;
    }
}

TEST_F(JsonUserDefaultsTest, AFileLargerThanTheLimitIsNotReadNotMovedAndNotReplaced) {
    struct Case {
        const char* kind;
        off_t size;
        bool readable;
    };
    const Case cases[] = {
        {"at the limit", JsonUserDefaults::maximumFileSize, true},
        {"one byte more", JsonUserDefaults::maximumFileSize + 1, false},
        {"far larger", JsonUserDefaults::maximumFileSize * 8, false},
    };
    for (const auto& c : cases) {
        TemporaryDirectory place;
        // A valid document padded with spaces to the size.
        std::string text = R"({"key": 1})";
        // Pads with spaces after the opening brace, which is valid JSON, so the file reaches
        // exactly c.size bytes.
        text.insert(1, static_cast<std::size_t>(c.size) - text.size(), ' ');
        const std::string path = place.write("defaults.json", text);
        RecordingLog lines;
        JsonUserDefaults defaults(path, lines);
        EXPECT_EQ(defaults.object("key").has_value(), c.readable) << c.kind;
        EXPECT_EQ(defaults.object("key").has_value(), c.readable) << c.kind;
        ASSERT_EQ(lines.lines.size(), c.readable ? 0u : 1u) << c.kind;
        if (c.readable) continue;
        EXPECT_EQ(lines.lines[0], "Lanterra defaults error: " + path +
                                      " is larger than 4 MiB; it is left in place and read as no defaults");
        defaults.setObject("other", Value(2));
        EXPECT_EQ(lines.lines.size(), 2u) << c.kind;
        EXPECT_EQ(namesIn(place.path()), (std::set<std::string>{"defaults.json", "defaults.json.lock"})) << c.kind;
        EXPECT_EQ(readFile(path).size(), static_cast<std::size_t>(c.size)) << c.kind;
    }
}

TEST_F(JsonUserDefaultsTest, NullsReadAsAbsent) {
    TemporaryDirectory place;
    const std::string path = place.write("defaults.json", R"({"a": null, "b": [1, null, 2], "c": {"d": null}})");
    JsonUserDefaults defaults(path, log);
    EXPECT_FALSE(defaults.object("a"));
    // Nulls inside a list are dropped, not kept as placeholders.
    EXPECT_EQ(defaults.object("b"), Value(Array{Value(1), Value(2)}));
    // A member whose value is null is dropped, leaving an empty object.
    EXPECT_EQ(defaults.object("c"), Value(Dictionary{}));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(JsonUserDefaultsTest, AFailedWriteIsLoggedEachTimeAndTheValueStillHolds) {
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
    // Failed saves still update the in-memory values.
    EXPECT_EQ(defaults.object("first"), Value(1));
    EXPECT_EQ(defaults.object("second"), Value(2));
}

TEST_F(JsonUserDefaultsTest, ADirectoryAppearingAtThePathIsNotReplacedAndNoTemporaryIsLeft) {
    JsonUserDefaults defaults(file, log);
    // The first read finds no file, so nothing is logged yet.
    EXPECT_FALSE(defaults.object("key"));
    // Then a directory appears where the file should be.
    ASSERT_EQ(::mkdir((home / "config").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    home.makeDirectory("config/lanterra/defaults.json");
    home.write("config/lanterra/defaults.json/inside", "keeps the directory non-empty");
    defaults.setObject("key", Value(1));
    // One line for finding it, one for the write not made.
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(namesIn(directory), (std::set<std::string>{"defaults.json", "defaults.json.lock"}));
    EXPECT_EQ(readFile(file + "/inside"), "keeps the directory non-empty");
}

TEST(AtomicFileTest, AFailedRenameLeavesNoTemporaryFile) {
    TemporaryDirectory place;
    // A file cannot be renamed over a directory that is not empty.
    place.makeDirectory("taken");
    place.write("taken/inside", "x");
    // Renaming a file over a non-empty directory fails, so the step reported must be "rename".
    auto failure = replaceFileAtomically(place / "taken", "contents", 0600);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, "rename");
    // The temporary written before the failed rename has been removed.
    EXPECT_EQ(namesIn(place.path()), std::set<std::string>{"taken"});
}

// Sets or unsets a variable for one scope and restores the earlier value, or its absence, on
// destruction.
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
    // Only the pointer is kept, so the name must outlive this object. String literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(JsonUserDefaultsPathTest, LiesInTheUsersConfigDirectory) {
    struct Case {
        const char* configHome;
        std::string expected;
    };
    // A trailing slash is trimmed. Unset, empty and relative values fall back to $HOME/.config, as
    // the XDG base-directory rules require of relative paths.
    const Case cases[] = {
        {"/xdg/config", "/xdg/config/lanterra/defaults.json"},
        {"/xdg/config/", "/xdg/config/lanterra/defaults.json"},
        {nullptr, "/home/alice/.config/lanterra/defaults.json"},
        {"", "/home/alice/.config/lanterra/defaults.json"},
        {"relative/config", "/home/alice/.config/lanterra/defaults.json"},
    };
    // HOME is fixed so the fallback path is predictable on any machine.
    EnvironmentVariable home("HOME", "/home/alice");
    for (const auto& c : cases) {
        EnvironmentVariable config("XDG_CONFIG_HOME", c.configHome);
        EXPECT_EQ(JsonUserDefaults::defaultFilePath(), c.expected) << (c.configHome ? c.configHome : "(unset)");
    }
}

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
// Runs every UserDefaultsContract test against JsonUserDefaultsHarness, each with its own
// temporary home.
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, UserDefaultsContract, desktop::JsonUserDefaultsHarness);
}  // namespace lanterra::testsupport
