#include "platform/desktop/runtime/GuiApplicationStart.h"

#include <unistd.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

namespace lanterra::desktop {

namespace {

QtMessageHandler previousHandler = nullptr;

// What Qt's platform layer said while starting: the reason, should starting
// fail; passed on as said, should it succeed.
struct HeldMessage {
    QtMsgType type;
    QString text;
};
std::vector<HeldMessage> platformMessages;

void writeLine(const std::string& line) {
    std::string text = line + "\n";
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, data, left);
        if (written <= 0) return;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

bool fromPlatformLayer(const QMessageLogContext& context) {
    return context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa.");
}

std::string whyNoDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    }
    for (const HeldMessage& message : platformMessages) {
        if (message.type != QtDebugMsg && message.type != QtInfoMsg) return message.text.toStdString();
    }
    return "the window system could not be started";
}

// Installed only while the QApplication is being made.
void duringStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        writeLine("Lanterra: no display is available: " + whyNoDisplay());
        // Qt aborts once a fatal message has been handled; leaving first
        // spares the core dump.
        ::_exit(exitStatusWithoutDisplay);
    }
    if (fromPlatformLayer(context)) {
        platformMessages.push_back({type, message});
        return;
    }
    if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

std::unique_ptr<QApplication> startGuiApplication(int& argc, char** argv) {
    platformMessages.clear();
    previousHandler = qInstallMessageHandler(duringStart);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    // Started after all: what the platform layer said goes out as usual.
    for (const HeldMessage& message : platformMessages) {
        qt_message_output(message.type, QMessageLogContext(), message.text);
    }
    platformMessages.clear();
    return application;
}

}  // namespace lanterra::desktop
