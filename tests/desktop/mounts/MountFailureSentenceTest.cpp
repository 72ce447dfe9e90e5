/*
 * Checks that mountFailureSentence turns a GError into a fixed sentence naming the server, chosen
 * by the error's domain and code together. Each case builds a GError with the same literal
 * message, so only the domain and code can change the result. Codes without a sentence of their
 * own, and codes from other domains, fall back to the general sentence.
 */
#include <gio/gio.h>

#include "platform/desktop/mounts/MountFailureSentence.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace lanterra::desktop {
namespace {

// A GError's domain and code, and the exact text expected for the server "nas:445".
struct FailureCase {
    GQuark domain;
    int code;
    const char* sentence;
};

// Each failure reads as the desktop's own sentence about the server, whatever
// GIO's message said; codes without a sentence of their own get the general
// one.
TEST(MountFailureSentenceTest, EachCommonErrorReadsAsASentenceAboutTheServer) {
    // The expected text for every failure without its own sentence, used by four cases below.
    const char* const general =
        "The share on the server “nas:445” could not be connected. Check the address, that the server is "
        "reachable, and the user name and password.";
    // NETWORK_UNREACHABLE and HOST_UNREACHABLE expect the same sentence. The last case keeps
    // PERMISSION_DENIED's number under G_DBUS_ERROR and still expects the general text, so the
    // code alone does not pick the sentence.
    const FailureCase cases[] = {
        {G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED,
         "The server “nas:445” did not accept the user name or password, or does not let this user use the "
         "share. Check them and connect again."},
        {G_IO_ERROR, G_IO_ERROR_HOST_NOT_FOUND,
         "No server named “nas:445” was found. Check the address, and that this computer is connected to the "
         "network."},
        {G_IO_ERROR, G_IO_ERROR_TIMED_OUT,
         "The server “nas:445” did not answer in time. Check that it is on and reachable from this computer, "
         "then try again."},
        {G_IO_ERROR, G_IO_ERROR_NOT_FOUND,
         "The server “nas:445” has no share at that address. Check the share's name in the address."},
        {G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED,
         "The server “nas:445” refused the connection. Check the address and port, and that file sharing is "
         "turned on at the server."},
        {G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE,
         "The server “nas:445” cannot be reached. Check that this computer is connected to the network."},
        {G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE,
         "The server “nas:445” cannot be reached. Check that this computer is connected to the network."},
        {G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED,
         "This computer cannot connect to “nas:445” this way. Check the protocol in the address, and that "
         "GVfs's back-end for it is installed."},
        {G_IO_ERROR, G_IO_ERROR_FAILED, general},
        {G_IO_ERROR, G_IO_ERROR_DBUS_ERROR, general},
        // GVfs's daemon went away mid-mount: "Message recipient disconnected
        // from message bus without replying".
        {G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY, general},
        // Another domain's code that happens to equal one of GIO's.
        {G_DBUS_ERROR, G_IO_ERROR_PERMISSION_DENIED, general},
    };
    for (const FailureCase& c : cases) {
        // The unique_ptr frees each GError with g_error_free at the end of its loop pass,
        // including when an expectation fails.
        std::unique_ptr<GError, decltype(&g_error_free)> error(
            g_error_new_literal(c.domain, c.code, "Message recipient disconnected from message bus without replying"),
            &g_error_free);
        // The trace names the case by its domain's quark string and the code's number, because the
        // expected sentence alone repeats across cases.
        SCOPED_TRACE(std::string(g_quark_to_string(c.domain)) + " " + std::to_string(c.code));
        // The server string is passed through and must appear inside the curly quotes of the
        // expected sentence.
        EXPECT_EQ(mountFailureSentence(*error, QStringLiteral("nas:445")).toStdString(), c.sentence);
    }
}

}  // namespace
}  // namespace lanterra::desktop
