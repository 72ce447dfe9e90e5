#include "platform/text/StringTable.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace lanterra::platform {
namespace {

TEST(StringTableTest, ParsesEntriesCommentsAndEscapes) {
    const std::string text =
        "\xEF\xBB\xBF/* Status menu */\n"
        "\"menu.about\" = \"About Lanterra\";\n"
        "// a line comment\n"
        "\"quote\" = \"say \\\"hi\\\" \\\\ done\";\n"
        "\"lines\"=\"one\\ntwo\\tthree\";   /* trailing comment */\n"
        "  \"spaced\"   =\n   \"value on the next line\"  ;\n"
        "\"semicolon\" = \"a;b = c // not a comment\";\n"
        "\"ja\" = \"\xE3\x82\xB7\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xA0\xE3\x80\x80\xE2\x80\xA6\";\n"
        "\"empty\" = \"\";\n"
        "\"twice\" = \"first\"; \"twice\" = \"second\";\n"
        "\"other\" = \"\\q\";\n"
        "/* a comment\n spanning lines */ \"after.comment\" = \"yes\";\n";
    const StringTable table = StringTable::parse(text);

    struct Expected {
        const char* key;
        const char* text;
    };
    const Expected expected[] = {
        {"menu.about", "About Lanterra"},
        {"quote", "say \"hi\" \\ done"},
        {"lines", "one\ntwo\tthree"},
        {"spaced", "value on the next line"},
        {"semicolon", "a;b = c // not a comment"},
        {"ja", "\xE3\x82\xB7\xE3\x82\xB9\xE3\x83\x86\xE3\x83\xA0\xE3\x80\x80\xE2\x80\xA6"},
        {"empty", ""},
        {"twice", "second"},
        {"other", "q"},
        {"after.comment", "yes"},
    };
    for (const auto& e : expected) EXPECT_EQ(table.text(e.key), e.text) << e.key;
    EXPECT_EQ(table.size(), std::size(expected));
    EXPECT_EQ(table.text("missing"), std::nullopt);
}

TEST(StringTableTest, MalformedLinesAreSkippedAndTheRestIsRead) {
    const char* text =
        "\"no.semicolon\" = \"x\"\n"
        "\"good.1\" = \"one\";\n"
        "unquoted = \"x\";\n"
        "\"no.equals\" \"x\";\n"
        "\"good.2\" = \"two\";\n"
        "\"no.value\" = ;\n"
        "\"good.3\" = \"three\";\n"
        "\"unterminated\" = \"x;\n";
    const StringTable table = StringTable::parse(text);
    EXPECT_EQ(table.text("good.1"), "one");
    EXPECT_EQ(table.text("good.2"), "two");
    EXPECT_EQ(table.text("good.3"), "three");
    EXPECT_EQ(table.size(), 3u);
}

TEST(StringTableTest, LoadReadsAFileAndAnswersEmptyWithoutOne) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("lanterra-stringtable-" + std::to_string(getpid()) + ".strings");
    {
        std::ofstream file(path, std::ios::binary);
        file << "\"menu.quit_format\" = \"Quit %@\";\n";
    }
    const StringTable table = StringTable::load(path.string());
    std::filesystem::remove(path);
    EXPECT_EQ(table.text("menu.quit_format"), "Quit %@");

    EXPECT_TRUE(StringTable::load(path.string()).empty());
}

TEST(StringTableTest, ShippedTablesParseCompletelyWithTheSameKeys) {
    // A line the reader cannot follow is skipped silently, so check that
    // every entry-looking line of the shipped tables made it into the table.
    auto keysOf = [](const std::string& language) {
        const std::string path = std::string(LANTERRA_SOURCE_RESOURCES_DIR) + "/strings/" + language + ".strings";
        std::ifstream file(path);
        EXPECT_TRUE(file) << path;
        size_t entryLines = 0;
        std::set<std::string> keys;
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with('"')) {
                ++entryLines;
                keys.insert(line.substr(1, line.find('"', 1) - 1));
            }
        }
        const StringTable table = StringTable::load(path);
        EXPECT_EQ(table.size(), entryLines) << path;
        for (const auto& key : keys) EXPECT_TRUE(table.text(key)) << path << ": " << key;
        return keys;
    };
    const auto english = keysOf("en");
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(keysOf("ja"), english);
}

}  // namespace
}  // namespace lanterra::platform
