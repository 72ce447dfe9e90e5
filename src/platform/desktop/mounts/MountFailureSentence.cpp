/*
 * Turns the GError of a failed GIO mount into one translated sentence that names the server.
 * mountFailureSentence reads the error code only when the error is in GIO's own domain, and falls
 * back to one general sentence for everything else. It then translates the chosen text under the
 * "MountFailureSentence" context and puts the server in %1. The texts are marked with
 * QT_TRANSLATE_NOOP, so the translation tools see them even though they are translated later, at
 * run time.
 */
#include <gio/gio.h>

#include "platform/desktop/mounts/MountFailureSentence.h"

#include <QCoreApplication>

namespace lanterra::desktop {

namespace {

// The context must match the one given to QT_TRANSLATE_NOOP, or no translation is found and the
// English source text is shown.
QString translated(const char* text) { return QCoreApplication::translate("MountFailureSentence", text); }

// The sentence for an error of GIO's own domain; nothing for a code without
// one of its own.
const char* sentenceFor(int code) {
    switch (code) {
        case G_IO_ERROR_PERMISSION_DENIED:
            return QT_TRANSLATE_NOOP("MountFailureSentence",
                                     "The server “%1” did not accept the user name or password, or does not let "
                                     "this user use the share. Check them and connect again.");
        case G_IO_ERROR_HOST_NOT_FOUND:
            return QT_TRANSLATE_NOOP("MountFailureSentence",
                                     "No server named “%1” was found. Check the address, and that this computer "
                                     "is connected to the network.");
        case G_IO_ERROR_TIMED_OUT:
            return QT_TRANSLATE_NOOP("MountFailureSentence",
                                     "The server “%1” did not answer in time. Check that it is on and reachable "
                                     "from this computer, then try again.");
        case G_IO_ERROR_NOT_FOUND:
            return QT_TRANSLATE_NOOP("MountFailureSentence",
                                     "The server “%1” has no share at that address. Check the share's name in "
                                     "the address.");
        case G_IO_ERROR_CONNECTION_REFUSED:
            return QT_TRANSLATE_NOOP("MountFailureSentence",
                                     "The server “%1” refused the connection. Check the address and port, and "
                                     "that file sharing is turned on at the server.");
        // Both codes leave the user the same thing to check, so they share one sentence.
        case G_IO_ERROR_NETWORK_UNREACHABLE:
        case G_IO_ERROR_HOST_UNREACHABLE:
            return QT_TRANSLATE_NOOP("MountFailureSentence",
                                     "The server “%1” cannot be reached. Check that this computer is connected "
                                     "to the network.");
        case G_IO_ERROR_NOT_SUPPORTED:
            return QT_TRANSLATE_NOOP("MountFailureSentence",
                                     "This computer cannot connect to “%1” this way. Check the protocol in the "
                                     "address, and that GVfs's back-end for it is installed.");
        default:
            return nullptr;
    }
}

}  // namespace

QString mountFailureSentence(const GError& error, const QString& server) {
    // The code is read only in GIO's domain, because the same number in another domain means
    // something else.
    const char* sentence = error.domain == G_IO_ERROR ? sentenceFor(error.code) : nullptr;
    if (!sentence) {
        // G_IO_ERROR_FAILED, a D-Bus error between GIO and GVfs, anything
        // else: what the user can check.
        sentence = QT_TRANSLATE_NOOP("MountFailureSentence",
                                     "The share on the server “%1” could not be connected. Check the address, "
                                     "that the server is reachable, and the user name and password.");
    }
    // The server is inserted after translation, so %1 lands wherever the translator's sentence
    // puts it.
    return translated(sentence).arg(server);
}

}  // namespace lanterra::desktop
