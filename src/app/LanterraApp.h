#pragma once

namespace lanterra {

struct LanterraApp {
    // Creates the application delegate, installs it, makes the application an
    // accessory (no dock or taskbar presence) and runs the event loop. Returns
    // when the application has terminated.
    static void main();
};

}  // namespace lanterra
