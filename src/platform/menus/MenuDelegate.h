#pragma once

namespace lanterra::platform {

class Menu;

// Told about a menu's openings, in this order: menuNeedsUpdate, then
// menuWillOpen before it shows; menuDidClose when it is hidden.
class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    virtual void menuNeedsUpdate(Menu& menu) { (void)menu; }
    virtual void menuWillOpen(Menu& menu) { (void)menu; }
    virtual void menuDidClose(Menu& menu) { (void)menu; }
};

}  // namespace lanterra::platform
