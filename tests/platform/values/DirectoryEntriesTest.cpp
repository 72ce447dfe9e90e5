#include "platform/values/DirectoryEntries.h"

#include <gtest/gtest.h>

namespace lanterra::platform {
namespace {

TEST(DirectoryEntriesTest, KeepsEachChildsFileNameKindAndNamesAsAdded) {
    DirectoryEntries entries;
    entries.add("a.txt", DirectoryEntries::Values{false, "a.txt", "a.txt"});
    entries.add("Folder", DirectoryEntries::Values{true, "Ordner", "Folder"});
    entries.addNamedAsFile("b.txt", false);
    entries.addNamedAsFile("Sub", true);
    entries.add("caf\xE9", DirectoryEntries::Values{false, std::nullopt, "caf\xEF\xBF\xBD"});
    entries.add("unread", std::nullopt);
    entries.add("", DirectoryEntries::Values{false, "", std::nullopt});

    ASSERT_EQ(entries.size(), 7u);
    struct Expected {
        std::string_view fileName;
        bool read;
        bool isDirectory;
        std::optional<std::string_view> localizedName;
        std::optional<std::string_view> name;
    };
    const Expected expected[] = {
        {"a.txt", true, false, "a.txt", "a.txt"},
        {"Folder", true, true, "Ordner", "Folder"},
        {"b.txt", true, false, "b.txt", "b.txt"},
        {"Sub", true, true, "Sub", "Sub"},
        {"caf\xE9", true, false, std::nullopt, "caf\xEF\xBF\xBD"},
        {"unread", false, false, std::nullopt, std::nullopt},
        {"", true, false, "", std::nullopt},
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries.fileName(i), expected[i].fileName);
        EXPECT_EQ(entries.valuesRead(i), expected[i].read);
        EXPECT_EQ(entries.isDirectory(i), expected[i].isDirectory);
        EXPECT_EQ(entries.listedAsDirectory(i), expected[i].isDirectory);
        EXPECT_EQ(entries.localizedName(i), expected[i].localizedName);
        EXPECT_EQ(entries.name(i), expected[i].name);
    }
}

}  // namespace
}  // namespace lanterra::platform
