#include "app/LanterraApp.h"
#include "platform/desktop/DesktopPlatform.h"

int main(int argc, char** argv) {
    lanterra::desktop::DesktopPlatform platform(argc, argv);
    lanterra::LanterraApp::main();
    return 0;
}
