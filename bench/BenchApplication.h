#pragma once

#include <QApplication>

namespace lanterra::bench {

// The one QApplication of the benchmark program, made on first use (on
// Qt's offscreen platform, which main() chooses).
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "lanterra_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = qApp ? nullptr : new QApplication(argc, argv);
    (void)instance;
    return *qApp;
}

}  // namespace lanterra::bench
