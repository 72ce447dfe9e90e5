// GLib first: its headers use "signals" as a name, which Qt defines.
#include <gio/gio.h>

#include "platform/desktop/services/secrets/SecretServiceKeychain.h"

#include <signal.h>

#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

namespace lanterra::desktop {
namespace {

namespace Status = platform::KeychainStatus;

// Each test uses services of its own and removes its items afterwards, so
// tests do not see each other's items even in a keyring that outlives them.
class SecretServiceKeychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        service = std::string("com.lanterra.test.") + info->name();
        otherService = service + ".other";
        if (keychain.copyMatching(service, "reachability probe").status == Status::notAvailable) {
            GTEST_SKIP() << "no Secret Service on this D-Bus session (run under scripts/with-keyring)";
        }
    }
    void TearDown() override {
        for (const auto& account : accounts) {
            keychain.remove(service, account);
            keychain.remove(otherService, account);
        }
    }

    SecretServiceKeychain keychain;
    std::string service;
    std::string otherService;
    std::vector<std::string> accounts = {"smb://nas/Share", "smb://nas/Share/"};
};

TEST_F(SecretServiceKeychainTest, addFindUpdateAndRemoveAnItem) {
    const std::string account = "smb://nas/Share";
    EXPECT_EQ(keychain.copyMatching(service, account).status, Status::itemNotFound);
    EXPECT_EQ(keychain.update(service, account, "first"), Status::itemNotFound);
    EXPECT_EQ(keychain.copyMatching(service, account).status, Status::itemNotFound);

    EXPECT_EQ(keychain.add(service, account, "first"), Status::success);
    auto found = keychain.copyMatching(service, account);
    EXPECT_EQ(found.status, Status::success);
    EXPECT_EQ(found.data, "first");

    EXPECT_EQ(keychain.add(service, account, "second"), Status::duplicateItem);
    EXPECT_EQ(keychain.copyMatching(service, account).data, "first");

    EXPECT_EQ(keychain.update(service, account, "second"), Status::success);
    EXPECT_EQ(keychain.copyMatching(service, account).data, "second");

    EXPECT_EQ(keychain.remove(service, account), Status::success);
    auto gone = keychain.copyMatching(service, account);
    EXPECT_EQ(gone.status, Status::itemNotFound);
    EXPECT_FALSE(gone.data);
    EXPECT_EQ(keychain.remove(service, account), Status::itemNotFound);
}

TEST_F(SecretServiceKeychainTest, secretsComeBackByteForByte) {
    const std::string secrets[] = {
        "パスワード（日本語）",
        "emoji 🔑 and spaces ",
        "quotes ' \" and \\ backslash",
        std::string("embedded\0nul", 12),
        "\xFF\xFE not UTF-8",
        "",
    };
    const std::string account = "smb://nas/Share";
    for (const auto& secret : secrets) {
        ASSERT_EQ(keychain.add(service, account, secret), Status::success) << secret;
        auto found = keychain.copyMatching(service, account);
        EXPECT_EQ(found.status, Status::success);
        EXPECT_EQ(found.data, secret);
        ASSERT_EQ(keychain.remove(service, account), Status::success);
    }
}

TEST_F(SecretServiceKeychainTest, servicesSharingAnAccountAreKeptApart) {
    const std::string account = "smb://nas/Share";
    ASSERT_EQ(keychain.add(service, account, "mine"), Status::success);
    ASSERT_EQ(keychain.add(otherService, account, "theirs"), Status::success);

    EXPECT_EQ(keychain.update(service, account, "mine, changed"), Status::success);
    EXPECT_EQ(keychain.copyMatching(otherService, account).data, "theirs");

    EXPECT_EQ(keychain.remove(service, account), Status::success);
    EXPECT_EQ(keychain.copyMatching(otherService, account).data, "theirs");
    EXPECT_EQ(keychain.copyMatching(service, account).status, Status::itemNotFound);
}

TEST_F(SecretServiceKeychainTest, accountsAreComparedAsExactStrings) {
    ASSERT_EQ(keychain.add(service, "smb://nas/Share", "without slash"), Status::success);
    EXPECT_EQ(keychain.copyMatching(service, "smb://nas/Share/").status, Status::itemNotFound);
    ASSERT_EQ(keychain.add(service, "smb://nas/Share/", "with slash"), Status::success);
    EXPECT_EQ(keychain.copyMatching(service, "smb://nas/Share").data, "without slash");
    EXPECT_EQ(keychain.copyMatching(service, "smb://nas/Share/").data, "with slash");
}

// With no D-Bus session to reach, every call answers at once with a status.
// Runs in a child process, whose first use of D-Bus sees the broken address.
TEST(SecretServiceKeychainUnreachableTest, answersNotAvailableWithoutAService) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lanterra-test-bus", 1);
            SecretServiceKeychain keychain;
            auto found = keychain.copyMatching("com.lanterra.test", "account");
            bool ok = found.status == Status::notAvailable && !found.data &&
                      keychain.add("com.lanterra.test", "account", "secret") == Status::notAvailable &&
                      keychain.update("com.lanterra.test", "account", "secret") == Status::notAvailable &&
                      keychain.remove("com.lanterra.test", "account") == Status::notAvailable;
            std::cerr << (ok ? "all not available" : "unexpected status") << std::endl;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "all not available");
}

// The process that owns the Secret Service name on the session bus; 0 when
// none does.
pid_t secretServiceProcess() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return 0;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "GetConnectionUnixProcessID", g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    g_object_unref(bus);
    if (!reply) return 0;
    guint32 pid = 0;
    g_variant_get(reply, "(u)", &pid);
    g_variant_unref(reply);
    return static_cast<pid_t>(pid);
}

// A Secret Service that stops answering (a locked keyring whose unlock prompt
// nobody answers looks the same from here): look-ups give up after their
// limit and count as no password, and the service works again once it
// answers.
TEST_F(SecretServiceKeychainTest, aServiceThatDoesNotAnswerGivesNoPasswordInsteadOfWaiting) {
    const std::string account = "smb://nas/Share";
    ASSERT_EQ(keychain.add(service, account, "kept"), Status::success);
    const pid_t daemon = secretServiceProcess();
    ASSERT_GT(daemon, 0);

    SecretServiceKeychain impatient(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(daemon, SIGSTOP), 0);
    const platform::KeychainLookup stalled = impatient.copyMatching(service, account);
    const platform::KeychainLookup again = impatient.copyMatching(service, account);
    kill(daemon, SIGCONT);

    EXPECT_EQ(stalled.status, Status::interactionNotAllowed);
    EXPECT_FALSE(stalled.data);
    EXPECT_EQ(again.status, Status::interactionNotAllowed);
    // Nothing was lost: the item is there once the service answers again.
    const platform::KeychainLookup found = impatient.copyMatching(service, account);
    EXPECT_EQ(found.status, Status::success);
    EXPECT_EQ(found.data, "kept");
}

}  // namespace
}  // namespace lanterra::desktop
