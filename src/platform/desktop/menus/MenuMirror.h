#pragma once

#include <memory>
#include <vector>

#include <QObject>
#include <QString>
#include <Qt>

#include "platform/menus/Menu.h"

#include <QKeyCombination>
#include <QPoint>

class QAction;
class QRect;
class QEvent;
class QKeyEvent;
class QMenu;

namespace lanterra::desktop {

// Shows a model menu (platform::Menu) in a QMenu and keeps the two in step:
//
// - Each time the QMenu is about to show, the model's delegate hears
//   menuNeedsUpdate then menuWillOpen, and the QMenu's actions are rebuilt
//   from the model's items as they are then. When it hides, its open
//   submenus close first and the delegate hears menuDidClose.
// - While the QMenu is shown, Menu::update() rebuilds its actions at once;
//   the menu stays open.
// - Each item with a submenu gets a QMenu of its own with its own mirror;
//   the submenu's actions are made when it first opens.
// - Choosing an action closes the menus and then sends the item's action to
//   its target, from the event loop.
// - An alternate item replaces the item before it while the alternate's
//   modifier keys (Option is Alt) are held; the held keys are read when the
//   top menu opens and followed while the menus are open. A menu is as wide
//   as its widest item, alternates included, so it keeps its width and place
//   when they swap.
// - A menu taller than the screen scrolls in one column.
// - Submenus keep the direction they cascade in: below one that opened to
//   the left of its parent, the next opens to the left as well.
// - While the menus are open, a key press matching an item's key equivalent
//   chooses that item, as its shortcut does when they are closed.
//
// The mirror is a child of its QMenu and lives as long as it.
class MenuMirror : public QObject {
    Q_OBJECT

public:
    // Mirrors `model` in `menu` from now on.
    static MenuMirror* attach(QMenu* menu, std::shared_ptr<platform::Menu> model);
    // The mirror of `menu`, if it has one.
    static MenuMirror* of(const QMenu* menu);

    ~MenuMirror() override;

    QMenu* menu() const { return menu_; }
    const std::shared_ptr<platform::Menu>& model() const { return model_; }
    bool isShowing() const { return showing_; }

    // Replaces the QMenu's actions with the model's current items.
    void rebuild();
    // The modifier keys held now; applies to the open submenus as well.
    void setHeldModifiers(Qt::KeyboardModifiers modifiers);
    Qt::KeyboardModifiers heldModifiers() const { return held_; }
    // Hides this menu and every open submenu below it, submenus first.
    void close();

    // The model item an action of this menu shows, if any.
    std::shared_ptr<platform::MenuItem> itemFor(const QAction* action) const;
    // The action showing `item` in this menu, if any.
    QAction* actionFor(const platform::MenuItem& item) const;
    // The enabled item, in this menu or the submenus below it, whose key
    // equivalent is `keys`, if any.
    std::shared_ptr<platform::MenuItem> itemWithKeyEquivalent(QKeyCombination keys) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MenuMirror(QMenu* menu, std::shared_ptr<platform::Menu> model, MenuMirror* parentMirror);

    void menuAboutToShow();
    void menuAboutToHide();
    void applyAlternates();
    // Makes the menu as wide as it is with every alternate shown.
    void keepWidthAcrossAlternates();
    // All that the width of the menu with every action shown depends on:
    // its font, style and screen, and each action's text, icon, shortcut,
    // check box and submenu.
    QString widthAffectingState() const;
    // Rebuilds the open menu and keeps it where the user sees it: a
    // submenu that opened to the left of its parent grows leftwards rather
    // than over the parent, and no menu grows off the screen. The menu is
    // rebuilt hidden and shown again, so it is laid out once rather than
    // after every action added.
    void redrawOpen();
    // Where the rebuilt menu goes, given where it was.
    QPoint placeFor(const QRect& before) const;
    // Moves the shown menu back inside the screen's available area.
    void keepOnScreen();
    // Whether this submenu shows to the left of the menu that opened it.
    bool opensLeftOfItsParent() const;
    // A submenu whose parent opened leftwards (next to the screen's right
    // edge) opens leftwards too, where there is room, as a cascade keeps its
    // direction: QMenu would put it on the right, over the menus above it.
    void keepCascadeDirection();
    // The action of the parent menu that opened this menu, if the parent
    // shows it open now.
    QAction* openingAction() const;
    bool chooseKeyEquivalent(const QKeyEvent& event);
    void deliver(const std::shared_ptr<platform::MenuItem>& item);
    MenuMirror* root();
    // Called on a submenu's mirror when its parent is rebuilt: the menu is
    // closed, stops speaking to the model, and is deleted soon.
    void retire();

    struct Entry {
        std::shared_ptr<platform::MenuItem> item;
        QAction* action = nullptr;
        // The mirror of the item's submenu; it lives in a child of our QMenu.
        MenuMirror* submenu = nullptr;
    };
    struct AlternatePair {
        QAction* primary = nullptr;
        QAction* alternate = nullptr;
        Qt::KeyboardModifiers required;
    };

    QMenu* menu_;
    std::shared_ptr<platform::Menu> model_;
    // The parent menu's mirror; a submenu's QMenu is a child of the parent's.
    MenuMirror* parentMirror_;
    std::vector<Entry> entries_;
    std::vector<AlternatePair> alternates_;
    Qt::KeyboardModifiers held_;
    // The width last measured with every alternate shown, and for what.
    QString measuredRows_;
    int measuredWidth_ = 0;
    bool showing_ = false;
    bool retired_ = false;
    // Whether the actions have been made from the model yet.
    bool built_ = false;
    // Set while an open menu is hidden and shown again to be rebuilt: the
    // model's delegate hears nothing of it.
    bool reopening_ = false;
};

}  // namespace lanterra::desktop
