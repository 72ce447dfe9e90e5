// The recent servers of the Connect to Server dialog, in the settings file.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/desktop/connect/RecentServers.h"
#include "platform/desktop/services/settings/JsonUserDefaults.h"
#include "platform/desktop/services/system/StderrProcessLog.h"
#include "support/TemporaryDirectory.h"

namespace lanterra::desktop {
namespace {

using ::testing::ElementsAre;

class RecentServersTest : public ::testing::Test {
protected:
    platform::ServerAddress url(const std::string& typed) {
        return *platform::ServerAddress::from(typed, platform::ServerAddress::BareServer::smb);
    }
    std::string fileText() {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testsupport::TemporaryDirectory directory;
    std::string path = directory.path() + "/defaults.json";
    StderrProcessLog log;
    JsonUserDefaults defaults{path, log};
    RecentServers recent{defaults};
};

TEST_F(RecentServersTest, MostRecentFirstEachAddressOnce) {
    recent.remember(url("nas/Public"));
    recent.remember(url("sftp://files.example/home"));
    recent.remember(url("smb://nas/Public"));
    EXPECT_THAT(recent.addresses(), ElementsAre("smb://nas/Public", "sftp://files.example/home"));
    // Read back from the file by another reader.
    StderrProcessLog otherLog;
    JsonUserDefaults reader(path, otherLog);
    EXPECT_THAT(RecentServers(reader).addresses(), ElementsAre("smb://nas/Public", "sftp://files.example/home"));
}

TEST_F(RecentServersTest, KeepsTheLatestTen) {
    for (int i = 0; i < 12; ++i) recent.remember(url("nas" + std::to_string(i)));
    const auto addresses = recent.addresses();
    ASSERT_EQ(addresses.size(), RecentServers::limit);
    EXPECT_EQ(addresses.front(), "smb://nas11");
    EXPECT_EQ(addresses.back(), "smb://nas2");
}

TEST_F(RecentServersTest, APasswordTypedInTheAddressIsNeverKept) {
    recent.remember(url("smb://alice:Tr0ub4dor@nas/Public"));
    recent.remember(url("smb://alice:OtherSecret@nas/Public"));
    recent.remember(url("smb://bob@example.org:p@ssWORDx9@nas/Public"));
    EXPECT_THAT(recent.addresses(), ElementsAre("smb://bob%40example.org@nas/Public", "smb://alice@nas/Public"));
    const std::string text = fileText();
    EXPECT_EQ(text.find("ssWORDx9"), std::string::npos) << text;
    EXPECT_NE(text.find("smb://alice@nas/Public"), std::string::npos) << text;
    EXPECT_EQ(text.find("Tr0ub4dor"), std::string::npos) << text;
    EXPECT_EQ(text.find("OtherSecret"), std::string::npos) << text;
}

TEST_F(RecentServersTest, AnAddressWithAPasswordWrittenByHandShowsWithoutIt) {
    defaults.setObject(RecentServers::defaultsKey,
                       platform::Value(platform::Array{platform::Value("smb://bob:hunter2@nas/Share"),
                                                       platform::Value(42),
                                                       platform::Value("smb://carol:pa/ss@nas/Share"),
                                                       platform::Value("smb://dan@x:p@ss9@nas/Share")}));
    EXPECT_THAT(recent.addresses(), ElementsAre("smb://bob@nas/Share", "smb://dan%40x@nas/Share"));
}

}  // namespace
}  // namespace lanterra::desktop
