// What the Connect to Server dialog takes from GVfs's list of the services
// announced on the network, and what it shows when there is no such list.

#include "platform/desktop/connect/NetworkServerList.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QLabel>
#include <QListWidget>

#include "platform/desktop/connect/ConnectToServerPresenter.h"
#include "platform/desktop/runtime/GlibPointers.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

using namespace std::chrono_literals;

struct EntryCase {
    const char* displayName;  // null: none
    const char* targetUri;    // null: none
    std::optional<NetworkServer> server;
};

TEST(NetworkServerListTest, AnAnnouncedServiceIsAServerWhenItsTargetIsAShareLanterraMounts) {
    const EntryCase cases[] = {
        {"Living Room NAS", "smb://192.0.2.7:445/", NetworkServer{"Living Room NAS", "smb://192.0.2.7:445/"}},
        {"Files", "sftp://[2001:db8::7]:22/", NetworkServer{"Files", "sftp://[2001:db8::7]:22/"}},
        {"Web Disk", "davs://nas.local:5006/", NetworkServer{"Web Disk", "davs://nas.local:5006/"}},
        {"Backup", "afp://mac.local:548/", NetworkServer{"Backup", "afp://mac.local:548/"}},
        // A password in an announcement is never shown nor used.
        {"Leaky", "ftp://bob:secret@192.0.2.8:21/", NetworkServer{"Leaky", "ftp://bob@192.0.2.8:21/"}},
        // Without a name, its host.
        {nullptr, "smb://192.0.2.9/", NetworkServer{"192.0.2.9", "smb://192.0.2.9/"}},
        {"", "nfs://192.0.2.10/", NetworkServer{"192.0.2.10", "nfs://192.0.2.10/"}},
        // Not a share: a printer, a web page, a folder to browse further.
        {"Printer", "ipp://192.0.2.11:631/", std::nullopt},
        {"Router", "http://192.0.2.1/", std::nullopt},
        {"Windows Network", nullptr, std::nullopt},
        {"Nowhere", "smb:///", std::nullopt},
    };
    for (const auto& [displayName, targetUri, server] : cases) {
        SCOPED_TRACE(targetUri != nullptr ? targetUri : "(no target)");
        GObjectPtr<GFileInfo> entry(g_file_info_new());
        if (displayName != nullptr) g_file_info_set_display_name(entry.get(), displayName);
        if (targetUri != nullptr)
            g_file_info_set_attribute_string(entry.get(), G_FILE_ATTRIBUTE_STANDARD_TARGET_URI, targetUri);
        EXPECT_EQ(NetworkServerList::serverOf(entry.get()), server);
    }
}

TEST(NetworkServerListTest, WithoutDiscoveryTheDialogShowsNoServersAndNoProblemAndTheLogHearsItOnce) {
    // The tests' GIO has no GVfs: no location of announced services.
    headless::HeadlessPlatform platform;
    std::vector<std::string> logged;
    NetworkServerList servers([&](std::string_view line) { logged.emplace_back(line); });
    ConnectToServerPresenter connector(platform.standardUserDefaults(),
                                       [](const platform::ServerAddress&, std::function<void()>) {});
    connector.setNetworkServers(&servers);

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening == 0 ? "first opening" : "second opening");
        connector.show();
        ConnectToServerDialog* dialog = connector.dialog();
        ASSERT_NE(dialog, nullptr);
        // Each opening lists again, and fails again.
        int listings = 0;
        auto connection = QObject::connect(dialog, &ConnectToServerDialog::networkServersListed, [&] { ++listings; });
        ASSERT_TRUE(testsupport::runUntil([&] { return listings > 0; }, 30s));
        QObject::disconnect(connection);
        EXPECT_FALSE(dialog->networkServerList()->isVisible());
        EXPECT_EQ(dialog->networkServerList()->count(), 0);
        EXPECT_FALSE(dialog->problemLabel()->isVisible());
        dialog->hide();
    }
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged.front().find("The servers on the network cannot be listed"), std::string::npos) << logged.front();
}

}  // namespace
}  // namespace lanterra::desktop
