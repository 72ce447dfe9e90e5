#pragma once

// What every file manager's entriesOfDirectory promises over a real
// directory, as typed tests. A test program instantiates them with a
// harness of its implementation:
//   platform::FileManager& fileManager();
//   // Makes the file manager list the real directory `path`.
//   void useDirectory(const std::string& path);

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/services/FileManager.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::testsupport {

template <class Harness>
class DirectoryEntriesContract : public ::testing::Test {
protected:
    // Each child as "name/" for a folder or "name", with its two names when
    // they differ from the file name, sorted.
    static std::vector<std::string> describe(const platform::DirectoryEntries& entries) {
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::string line(entries.fileName(i));
            if (!entries.valuesRead(i)) line += " (unread)";
            if (entries.isDirectory(i)) line += "/";
            if (entries.localizedName(i) != entries.fileName(i)) line += " localized=" + std::string(entries.localizedName(i).value_or("none"));
            if (entries.name(i) != entries.fileName(i)) line += " name=" + std::string(entries.name(i).value_or("none"));
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    platform::Result<platform::DirectoryEntries> list(const std::string& path, unsigned options) {
        harness.useDirectory(directory.path());
        return harness.fileManager().entriesOfDirectory(platform::Url::fileUrl(path, true), options);
    }

    Harness harness;
    desktop::testsupport::TemporaryDirectory directory;
};

TYPED_TEST_SUITE_P(DirectoryEntriesContract);

TYPED_TEST_P(DirectoryEntriesContract, ListsEachChildWithItsKindAndNamesHiddenOnesOnlyWhenAsked) {
    auto& folder = this->directory;
    folder.makeDirectory("list");
    folder.write("list/report.pdf", "x");
    folder.write("list/日本語 名前.txt", "x");
    folder.makeDirectory("list/Folder");
    folder.write("list/.hidden", "x");
    folder.makeDirectory("list/Folder/below");

    auto visible = this->list(folder / "list", platform::DirectoryEnumerationOptions::skipsHiddenFiles);
    ASSERT_TRUE(visible);
    EXPECT_EQ(this->describe(*visible), (std::vector<std::string>{"Folder/", "report.pdf", "日本語 名前.txt"}));

    auto all = this->list(folder / "list", 0);
    ASSERT_TRUE(all);
    EXPECT_EQ(this->describe(*all), (std::vector<std::string>{".hidden", "Folder/", "report.pdf", "日本語 名前.txt"}));
}

TYPED_TEST_P(DirectoryEntriesContract, AnEmptyDirectoryIsAnEmptyListingAndAMissingOneOrAFileAnError) {
    auto& folder = this->directory;
    folder.makeDirectory("empty");
    folder.write("file", "x");
    auto empty = this->list(folder / "empty", 0);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(this->list(folder / "missing", 0));
    EXPECT_FALSE(this->list(folder / "file", 0));
}

TYPED_TEST_P(DirectoryEntriesContract, ALinkIsWhatItLeadsToAndALinkThatLeadsNowhereIsAFile) {
    auto& folder = this->directory;
    folder.makeDirectory("links");
    folder.makeDirectory("links/Folder");
    folder.write("links/notes.txt", "x");
    folder.makeSymlink("links/to-folder", folder / "links/Folder");
    // Relative to the link's own folder, not to the working directory.
    folder.makeSymlink("links/relative-to-folder", "Folder");
    folder.makeSymlink("links/to-file", folder / "links/notes.txt");
    folder.makeSymlink("links/to-nothing", folder / "links/nowhere");

    auto entries = this->list(folder / "links", 0);
    ASSERT_TRUE(entries);
    EXPECT_EQ(this->describe(*entries), (std::vector<std::string>{"Folder/", "notes.txt", "relative-to-folder/",
                                                                  "to-file", "to-folder/", "to-nothing"}));
}

REGISTER_TYPED_TEST_SUITE_P(DirectoryEntriesContract, ListsEachChildWithItsKindAndNamesHiddenOnesOnlyWhenAsked,
                            AnEmptyDirectoryIsAnEmptyListingAndAMissingOneOrAFileAnError,
                            ALinkIsWhatItLeadsToAndALinkThatLeadsNowhereIsAFile);

}  // namespace lanterra::testsupport
