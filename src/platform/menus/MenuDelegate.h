#pragma once

namespace lanterra::platform {

class Menu;

// Told about a menu's openings, in this order: menuNeedsUpdate, then
// menuWillOpen before it shows; menuDidClose when it is hidden. Where the
// menu is drawn by a host that cannot change a menu while it shows it, the
// delegate also hears menuNeedsPrefetch for a menu that may open soon (a
// submenu of an open menu) and for a submenu as it opens.
class MenuDelegate {
public:
    virtual ~MenuDelegate() = default;
    virtual void menuNeedsUpdate(Menu& menu) { (void)menu; }
    virtual void menuWillOpen(Menu& menu) { (void)menu; }
    virtual void menuDidClose(Menu& menu) { (void)menu; }
    // Whatever the menu still has to fetch before it can show its items is
    // fetched now, without waiting for it to open or for the pointer to
    // rest on it.
    virtual void menuNeedsPrefetch(Menu& menu) { (void)menu; }
};

}  // namespace lanterra::platform
