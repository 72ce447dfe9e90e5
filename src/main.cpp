#include "app/LanterraApp.h"
#include "platform/desktop/DesktopPlatform.h"

int main(int argc, char** argv) {
    lanterra::desktop::DesktopPlatform platform(argc, argv);
    // Started again while running (autostart, the application menu): the
    // running utility takes over and this one leaves quietly.
    if (!platform.claimSingleInstance()) return 0;
    lanterra::LanterraApp::main();
    return 0;
}
