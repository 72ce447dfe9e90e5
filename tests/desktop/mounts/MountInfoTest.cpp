/*
 * Checks the parser of the kernel's mountinfo table: one line split into its fields, octal escapes
 * decoded, whole fixture files read in order, and malformed lines dropped. Files that cannot be
 * read give an empty optional. parseMountInfo takes the text itself, while readMountInfo reads a
 * path and reports a failed read apart from an empty or partly malformed table.
 */
#include "platform/desktop/mounts/MountInfo.h"

#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"
#include "TestPaths.h"

namespace lanterra::desktop {
namespace {

// The fixture directory comes from a build-time macro, joined here with the mountinfo subfolder
// and a trailing slash so that file names can be appended.
const std::string fixtures = LANTERRA_TEST_FIXTURES_DIR "/mountinfo/";

// Returns the first entry with that mount point, or null. The pointer is only valid while the
// vector it points into lives.
const MountEntry* find(const std::vector<MountEntry>& entries, const std::string& mountPoint) {
    for (const auto& entry : entries) {
        if (entry.mountPoint == mountPoint) return &entry;
    }
    return nullptr;
}

// The optional fields "shared:62 master:12" come before the "-" separator and are not part of the
// expected entry. Device "0:57" splits into major 0 and minor 57.
TEST(MountInfoTest, ReadsEveryFieldOfALineWithOptionalFields) {
    auto entries = parseMountInfo(
        "122 28 0:57 / /srv/nfs/projects rw,relatime shared:62 master:12 - nfs4 "
        "fileserver:/export/projects rw,vers=4.2,rsize=1048576\n");
    ASSERT_EQ(entries.size(), 1u);
    MountEntry expected{122, 28, 0, 57, "/", "/srv/nfs/projects", "rw,relatime", "nfs4",
                        "fileserver:/export/projects", "rw,vers=4.2,rsize=1048576"};
    EXPECT_EQ(entries[0], expected);
}

// A backslash followed by exactly three octal digits becomes one byte, so \040 becomes a space and
// \303\251 becomes two bytes. Anything shorter, with a non-octal digit, or a trailing lone
// backslash is kept verbatim.
TEST(MountInfoTest, DecodesTheKernelsOctalEscapes) {
    struct Case {
        std::string field;
        std::string decoded;
    };
    const Case cases[] = {
        {R"(/mnt/My\040Share)", "/mnt/My Share"},
        {R"(a\011b\012c\134d)", "a\tb\nc\\d"},
        {R"(/media/caf\303\251)", "/media/caf\xC3\xA9"},
        // Not an escape: fewer than three octal digits, or a non-octal digit.
        {R"(x\04)", R"(x\04)"},
        {R"(x\089y)", R"(x\089y)"},
        {R"(trailing\)", R"(trailing\)"},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeMountInfoField(c.field), c.decoded) << c.field;
}

// The entries keep file order, so front and back are the table's first and last lines.
TEST(MountInfoTest, ParsesADesktopTableInOrder) {
    auto entries = readMountInfo(fixtures + "desktop.mountinfo");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 18u);
    EXPECT_EQ(entries->front().mountPoint, "/proc");
    EXPECT_EQ(entries->back().mountPoint, "/run/media/alice/USB Stick");

    const MountEntry* share = find(*entries, "/mnt/My Share");
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->fsType, "cifs");
    EXPECT_EQ(share->source, "//nas/My Share");
    EXPECT_EQ(share->deviceMajor, 0u);
    EXPECT_EQ(share->deviceMinor, 55u);

    const MountEntry* sshfs = find(*entries, "/home/alice/remote");
    ASSERT_NE(sshfs, nullptr);
    EXPECT_EQ(sshfs->fsType, "fuse.sshfs");
    EXPECT_EQ(sshfs->source, "alice@build-host:/srv");
    EXPECT_EQ(sshfs->parentId, 42);
}

// The fifth line's empty source still yields an entry, with the source as an empty string rather
// than the line being dropped.
TEST(MountInfoTest, KeepsControlCharactersAndAnEmptySource) {
    auto entries = readMountInfo(fixtures + "escapes-and-overmounts.mountinfo");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 5u);
    EXPECT_EQ((*entries)[1].mountPoint, "/mnt/tab\tand\\back\nline");

    const MountEntry& ninePea = (*entries)[4];
    EXPECT_EQ(ninePea.fsType, "9p");
    EXPECT_EQ(ninePea.source, "");
    EXPECT_EQ(ninePea.superOptions, "rw,trans=virtio");
}

// Badly shaped lines are left out without failing the read: the file still gives a value, here
// with one entry.
TEST(MountInfoTest, LeavesOutLinesOfTheWrongShape) {
    auto entries = readMountInfo(fixtures + "malformed.mountinfo");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].mountPoint, "/mnt/good");
}

// Both a missing file and a directory give an empty optional. The directory opens, so the failure
// must come from the read.
TEST(MountInfoTest, ATableThatCannotBeReadGivesNothing) {
    testsupport::TemporaryDirectory directory;
    EXPECT_FALSE(readMountInfo(directory / "missing"));
    // A directory opens but cannot be read.
    EXPECT_FALSE(readMountInfo(directory.path()));
}

// Runs against the real table of the test process, which always has a mount at "/".
TEST(MountInfoTest, ReadsTheProcessesOwnTable) {
    auto entries = readMountInfo("/proc/self/mountinfo");
    ASSERT_TRUE(entries);
    EXPECT_NE(find(*entries, "/"), nullptr);
}

}  // namespace
}  // namespace lanterra::desktop
