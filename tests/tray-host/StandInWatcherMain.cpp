// A StatusNotifierWatcher of the tests' own, as a program: it takes
// org.kde.StatusNotifierWatcher on the session bus, prints "ready" once it
// has it, then one line "registered SERVICE" for each item announced to it,
// until it is stopped. Scripts start the utility against it.

#include <cstdio>

#include <QCoreApplication>
#include <QObject>

#include "desktop/tray/StandInStatusNotifierWatcher.h"

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    lanterra::desktop::testsupport::StandInStatusNotifierWatcher watcher;
    if (!watcher.isOnTheBus()) {
        std::fprintf(stderr, "stand-in watcher: org.kde.StatusNotifierWatcher is taken or there is no session bus\n");
        return 1;
    }
    QObject::connect(&watcher, &lanterra::desktop::testsupport::StandInStatusNotifierWatcher::StatusNotifierItemRegistered,
                     [](const QString& service) {
                         std::printf("registered %s\n", qPrintable(service));
                         std::fflush(stdout);
                     });
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
