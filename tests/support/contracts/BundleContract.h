#pragma once

// What every implementation of platform::Bundle promises, as typed tests. A
// test program instantiates them with a harness of its implementation:
//   // The application's bundle as it is installed or built.
//   platform::Bundle& bundle();
//   // A bundle whose string table in the user's language is the strings
//   // file `contents`.
//   platform::Bundle& bundleWithStrings(const std::string& contents);

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/services/Bundle.h"

namespace lanterra::testsupport {

template <class Harness>
class BundleContract : public ::testing::Test {
protected:
    Harness harness;
};

TYPED_TEST_SUITE_P(BundleContract);

TYPED_TEST_P(BundleContract, TextsComeFromTheStringTableAndAMissingKeyShowsAsItself) {
    auto& bundle = this->harness.bundleWithStrings(
        "/* The menu */\n"
        "\"menu.about\" = \"About Lanterra\";\n"
        "\"menu.quit_format\" = \"%@ を終了\";\n"
        "\"quoted\" = \"a \\\"quoted\\\" word\";\n");
    EXPECT_EQ(bundle.localizedString("menu.about"), "About Lanterra");
    EXPECT_EQ(bundle.localizedString("menu.quit_format"), "%@ を終了");
    EXPECT_EQ(bundle.localizedString("quoted"), "a \"quoted\" word");
    EXPECT_EQ(bundle.localizedString("no.such.key"), "no.such.key");
    EXPECT_EQ(bundle.localizedString("MENU.ABOUT"), "MENU.ABOUT");
}

// What the About panel shows.
TYPED_TEST_P(BundleContract, AnswersTheInformationKeysOfTheAboutPanel) {
    auto& bundle = this->harness.bundle();
    const auto version = bundle.infoDictionaryValue("CFBundleShortVersionString");
    ASSERT_TRUE(version.has_value());
    EXPECT_TRUE(std::regex_match(*version, std::regex(R"(\d+\.\d+\.\d+)"))) << *version;
    const auto build = bundle.infoDictionaryValue("CFBundleVersion");
    ASSERT_TRUE(build.has_value());
    EXPECT_FALSE(build->empty());
    const auto copyright = bundle.infoDictionaryValue("NSHumanReadableCopyright");
    ASSERT_TRUE(copyright.has_value());
    EXPECT_NE(copyright->find("Lanterra"), std::string::npos) << *copyright;
    EXPECT_EQ(bundle.infoDictionaryValue("NoSuchKey"), std::nullopt);
}

TYPED_TEST_P(BundleContract, FindsItsResourcesByNameAndTypeAndIsAFolder) {
    auto& bundle = this->harness.bundle();
    const auto logo = bundle.urlForResource("AppsLogo", "png");
    ASSERT_TRUE(logo.has_value());
    EXPECT_TRUE(logo->isFileUrl());
    EXPECT_TRUE(logo->path().ends_with("/AppsLogo.png")) << logo->path();
    EXPECT_EQ(bundle.urlForResource("AppsLogo", "jpg"), std::nullopt);
    EXPECT_EQ(bundle.urlForResource("Missing", "png"), std::nullopt);

    EXPECT_TRUE(bundle.bundleUrl().isFileUrl());
    EXPECT_TRUE(bundle.bundleUrl().hasDirectoryPath()) << bundle.bundleUrl().string();
}

REGISTER_TYPED_TEST_SUITE_P(BundleContract, TextsComeFromTheStringTableAndAMissingKeyShowsAsItself,
                            AnswersTheInformationKeysOfTheAboutPanel, FindsItsResourcesByNameAndTypeAndIsAFolder);

}  // namespace lanterra::testsupport
