// GLib first: its headers use "signals" as a name, which Qt defines.
#include <gio/gio.h>

#include "platform/desktop/services/secrets/SecretServiceKeychain.h"

#include <signal.h>

#include <cstdlib>
#include <iostream>

#include <gtest/gtest.h>

#include "support/contracts/KeychainContract.h"

namespace lanterra::desktop {
namespace {

namespace Status = platform::KeychainStatus;

// The Secret Service of the test command's private D-Bus session.
struct SecretServiceKeychainHarness {
    platform::Keychain& keychain() { return store; }
    std::optional<std::string> unavailableReason() {
        if (store.copyMatching("com.lanterra.test", "reachability probe").status != Status::notAvailable)
            return std::nullopt;
        return "no Secret Service on this D-Bus session (run under scripts/with-keyring)";
    }

    SecretServiceKeychain store;
};

// Each test uses a service of its own and removes its item afterwards, so
// tests do not see each other's items even in a keyring that outlives them.
class SecretServiceKeychainTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        service = std::string("com.lanterra.test.") + info->name();
        if (const auto reason = SecretServiceKeychainHarness().unavailableReason()) GTEST_SKIP() << *reason;
    }
    void TearDown() override { keychain.remove(service, "smb://nas/Share"); }

    SecretServiceKeychain keychain;
    std::string service;
};

// With no D-Bus session to reach, every call answers at once with a status.
// Runs in a child process, whose first use of D-Bus sees the broken address.
TEST(SecretServiceKeychainUnreachableTest, AnswersNotAvailableWithoutAService) {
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
TEST_F(SecretServiceKeychainTest, AServiceThatDoesNotAnswerGivesNoPasswordInsteadOfWaiting) {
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

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, KeychainContract, desktop::SecretServiceKeychainHarness);
}  // namespace lanterra::testsupport
