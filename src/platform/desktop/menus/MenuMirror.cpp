#include "platform/desktop/menus/MenuMirror.h"

#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTextStream>

#include "platform/desktop/menus/ImageIcons.h"
#include "platform/desktop/menus/KeyEquivalents.h"
#include "platform/desktop/menus/MenuTitle.h"
#include "platform/desktop/menus/ScrollingMenuStyle.h"

namespace lanterra::desktop {

namespace {

constexpr Qt::KeyboardModifiers trackedModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A title as QMenu shows it verbatim: '&' would mark a mnemonic.
QString actionText(const std::string& title) {
    QString text = shownMenuTitle(title);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

Qt::KeyboardModifier modifierOfKey(int key) {
    switch (key) {
        case Qt::Key_Alt:
        case Qt::Key_AltGr: return Qt::AltModifier;
        case Qt::Key_Shift: return Qt::ShiftModifier;
        case Qt::Key_Control: return Qt::ControlModifier;
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R: return Qt::MetaModifier;
        default: return Qt::NoModifier;
    }
}

// An item's enabled state as its action would show it: an item that neither
// sends an action nor opens a submenu cannot be chosen.
bool canBeChosen(const platform::MenuItem& item) {
    return item.isEnabled() && (item.submenu() || item.action().has_value());
}

// The enabled item of `menu` or the submenus below it whose key equivalent
// is `keys`, read from the model: for submenus not shown yet.
std::shared_ptr<platform::MenuItem> modelItemWithKeyEquivalent(const platform::Menu& menu, QKeyCombination keys) {
    for (const auto& item : menu.items()) {
        if (item->isSeparatorItem()) continue;
        if (const auto& submenu = item->submenu()) {
            if (auto found = modelItemWithKeyEquivalent(*submenu, keys)) return found;
            continue;
        }
        if (item->keyEquivalent().empty() || !canBeChosen(*item)) continue;
        const QKeySequence shortcut =
            KeyEquivalents::keySequence(item->keyEquivalent(), item->keyEquivalentModifierMask());
        if (shortcut.count() == 1 && shortcut[0] == keys) return item;
    }
    return nullptr;
}

}  // namespace

MenuMirror* MenuMirror::attach(QMenu* menu, std::shared_ptr<platform::Menu> model) {
    return new MenuMirror(menu, std::move(model), nullptr);
}

MenuMirror* MenuMirror::of(const QMenu* menu) {
    if (!menu) return nullptr;
    return menu->findChild<MenuMirror*>(QString(), Qt::FindDirectChildrenOnly);
}

MenuMirror::MenuMirror(QMenu* menu, std::shared_ptr<platform::Menu> model, MenuMirror* parentMirror)
    : QObject(menu), menu_(menu), model_(std::move(model)), parentMirror_(parentMirror) {
    ScrollingMenuStyle::apply(*menu_);
    connect(menu_, &QMenu::aboutToShow, this, &MenuMirror::menuAboutToShow);
    connect(menu_, &QMenu::aboutToHide, this, &MenuMirror::menuAboutToHide);
    menu_->installEventFilter(this);
    if (parentMirror) held_ = parentMirror->held_;
    // A submenu gets its actions when it first opens: most of a big menu's
    // submenus are never opened, and the model may hold deep trees.
    if (!parentMirror) rebuild();
}

MenuMirror::~MenuMirror() {
    if (showing_ && model_) model_->setUpdateHandler(nullptr);
}

MenuMirror* MenuMirror::root() {
    MenuMirror* mirror = this;
    while (mirror->parentMirror_) mirror = mirror->parentMirror_;
    return mirror;
}

void MenuMirror::menuAboutToShow() {
    if (retired_ || !model_ || reopening_) return;
    // The delegate may drop the last other reference to the model's items;
    // hold the model for the duration.
    auto model = model_;
    if (auto delegate = model->delegate()) delegate->menuNeedsUpdate(*model);
    if (auto delegate = model->delegate()) delegate->menuWillOpen(*model);
    if (retired_) return;
    rebuild();
    showing_ = true;
    model->setUpdateHandler([guard = QPointer<MenuMirror>(this)](platform::Menu&) {
        MenuMirror* mirror = guard.data();
        if (mirror && mirror->showing_) mirror->redrawOpen();
    });
    if (!parentMirror_)
        setHeldModifiers(QGuiApplication::queryKeyboardModifiers());
    else
        setHeldModifiers(root()->held_);
}

void MenuMirror::menuAboutToHide() {
    if (!showing_ || reopening_) return;
    // Submenus close before the menu that holds them.
    for (const auto& entry : entries_)
        if (entry.submenu && entry.submenu->menu_->isVisible()) entry.submenu->menu_->hide();
    showing_ = false;
    auto model = model_;
    if (!model) return;
    model->setUpdateHandler(nullptr);
    if (auto delegate = model->delegate()) delegate->menuDidClose(*model);
}

void MenuMirror::retire() {
    if (retired_) return;
    if (menu_->isVisible()) menu_->hide();
    if (showing_) menuAboutToHide();
    retired_ = true;
    for (auto& entry : entries_)
        if (entry.submenu) entry.submenu->retire();
    entries_.clear();
    alternates_.clear();
    model_.reset();
    menu_->deleteLater();
}

void MenuMirror::rebuild() {
    if (retired_ || !model_) return;
    built_ = true;

    for (auto& entry : entries_)
        if (entry.submenu) entry.submenu->retire();
    entries_.clear();
    alternates_.clear();
    // The old actions may still be on the call stack (a shortcut being
    // delivered); they go when control is back in the event loop.
    for (QAction* action : menu_->actions()) {
        menu_->removeAction(action);
        if (action->parent() == menu_) action->deleteLater();
    }

    // A copy: delivering nothing here, but the model may be changed by code
    // run from a nested event loop while the items are turned into actions.
    const auto items = model_->items();
    QAction* primary = nullptr;
    for (const auto& item : items) {
        if (item->isSeparatorItem()) {
            entries_.push_back({item, menu_->addSeparator(), nullptr});
            primary = nullptr;
            continue;
        }

        auto* action = new QAction(actionText(item->title()), menu_);
        if (const auto& image = item->image()) {
            action->setIcon(ImageIcons::icon(*image));
            action->setIconVisibleInMenu(true);
        }
        if (!item->keyEquivalent().empty()) {
            action->setShortcut(KeyEquivalents::keySequence(item->keyEquivalent(),
                                                            item->keyEquivalentModifierMask()));
            action->setShortcutVisibleInContextMenu(true);
        }
        // A toggle shows its box also while off, so that it reads as one.
        if (item->hasState() || item->state() == platform::ControlState::on) {
            action->setCheckable(true);
            action->setChecked(item->state() == platform::ControlState::on);
        }

        MenuMirror* submenu = nullptr;
        if (const auto& model = item->submenu()) {
            auto* childMenu = new QMenu(menu_);
            childMenu->setTitle(action->text());
            submenu = new MenuMirror(childMenu, model, this);
            action->setMenu(childMenu);
        } else {
            connect(action, &QAction::triggered, this, [this, item] { deliver(item); });
        }
        action->setEnabled(canBeChosen(*item));

        if (item->isAlternate() && primary) {
            alternates_.push_back(
                {primary, action, KeyEquivalents::modifiers(item->keyEquivalentModifierMask()) & trackedModifiers});
        } else {
            primary = action;
        }
        menu_->addAction(action);
        entries_.push_back({item, action, submenu});
    }
    keepWidthAcrossAlternates();
    applyAlternates();
}

void MenuMirror::keepWidthAcrossAlternates() {
    menu_->setMinimumWidth(0);
    if (alternates_.empty()) return;
    // Every action is visible until the alternates are applied. Laying the
    // menu out to measure it shapes the text of every row; the status menu
    // is rebuilt with the same rows at nearly every opening, so the width
    // measured for the same rows, font, style and screen is used again.
    QString rows = widthAffectingState();
    if (rows != measuredRows_) {
        measuredWidth_ = menu_->sizeHint().width();
        measuredRows_ = std::move(rows);
    }
    menu_->setMinimumWidth(measuredWidth_);
}

QString MenuMirror::widthAffectingState() const {
    QString state;
    const QScreen* screen = menu_->screen();
    QTextStream out(&state);
    out << menu_->font().key() << '\n'
        << static_cast<const void*>(menu_->style()) << ' ' << static_cast<const void*>(screen) << ' '
        << (screen ? screen->devicePixelRatio() : 0.0) << ' ' << (screen ? screen->logicalDotsPerInch() : 0.0)
        << '\n';
    for (const QAction* action : menu_->actions()) {
        if (action->isSeparator()) {
            out << "-\n";
            continue;
        }
        out << action->isVisible() << action->isCheckable() << (action->menu() != nullptr)
            << action->isIconVisibleInMenu() << action->isShortcutVisibleInContextMenu() << ' '
            << action->icon().cacheKey() << ' ' << action->font().key() << ' '
            << action->shortcut().toString(QKeySequence::NativeText) << '\t' << action->text() << '\n';
    }
    return state;
}

void MenuMirror::redrawOpen() {
    if (!menu_->isVisible()) {
        rebuild();
        return;
    }
    const QRect before = menu_->geometry();
    QAction* opener = openingAction();
    reopening_ = true;
    menu_->hide();
    rebuild();
    if (opener && parentMirror_->menu_->isVisible()) {
        // Opened again by its parent, as a pointer resting on the item does:
        // placed next to it, and still the parent's open submenu for the
        // pointer and the keys.
        parentMirror_->menu_->setActiveAction(opener);
    }
    if (!menu_->isVisible()) menu_->popup(placeFor(before));
    reopening_ = false;
}

QAction* MenuMirror::openingAction() const {
    if (!parentMirror_ || !parentMirror_->menu_->isVisible()) return nullptr;
    for (const auto& entry : parentMirror_->entries_) {
        if (entry.submenu == this)
            return parentMirror_->menu_->activeAction() == entry.action ? entry.action : nullptr;
    }
    return nullptr;
}

QPoint MenuMirror::placeFor(const QRect& before) const {
    QSize size = menu_->sizeHint().expandedTo(menu_->minimumSize());
    int x = before.x();
    int y = before.y();
    const QMenu* parentMenu = parentMirror_ ? parentMirror_->menu_ : nullptr;
    if (parentMenu && parentMenu->isVisible() && before.right() < parentMenu->geometry().center().x()) {
        x = before.x() + before.width() - size.width();  // the right edge stays
    }
    if (const QScreen* screen = menu_->screen()) {
        const QRect area = screen->availableGeometry();
        // Taller than the screen, the menu scrolls at the screen's height.
        size = size.boundedTo(area.size());
        x = std::max(area.left(), std::min(x, area.left() + area.width() - size.width()));
        y = std::max(area.top(), std::min(y, area.top() + area.height() - size.height()));
    }
    return {x, y};
}

bool MenuMirror::opensLeftOfItsParent() const {
    if (!parentMirror_ || !parentMirror_->menu_->isVisible()) return false;
    return menu_->geometry().right() < parentMirror_->menu_->geometry().center().x();
}

void MenuMirror::keepCascadeDirection() {
    if (!parentMirror_ || !parentMirror_->opensLeftOfItsParent()) return;
    const QRect parent = parentMirror_->menu_->geometry();
    const QRect frame = menu_->geometry();
    if (frame.center().x() < parent.center().x()) return;  // already on the left
    const int x = parent.left() - frame.width();
    const QScreen* screen = menu_->screen();
    if (screen && x < screen->availableGeometry().left()) return;  // no room: QMenu's side stays
    menu_->move(x, frame.y());
}

void MenuMirror::keepOnScreen() {
    const QScreen* screen = menu_->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = menu_->geometry();
    const int x = std::max(area.left(), std::min(frame.x(), area.left() + area.width() - frame.width()));
    const int y = std::max(area.top(), std::min(frame.y(), area.top() + area.height() - frame.height()));
    if (QPoint(x, y) != frame.topLeft()) menu_->move(x, y);
}

void MenuMirror::setHeldModifiers(Qt::KeyboardModifiers modifiers) {
    held_ = modifiers & trackedModifiers;
    applyAlternates();
    for (const auto& entry : entries_)
        if (entry.submenu) entry.submenu->setHeldModifiers(held_);
}

void MenuMirror::applyAlternates() {
    // Primaries first: a primary with several alternates hides if any shows.
    for (const auto& pair : alternates_)
        if (pair.primary) pair.primary->setVisible(true);
    for (const auto& pair : alternates_) {
        const bool active = pair.required != Qt::NoModifier && held_ == pair.required;
        if (pair.alternate) pair.alternate->setVisible(active);
        if (active && pair.primary) pair.primary->setVisible(false);
    }
    // A submenu left open by an item that has just been swapped out would
    // hang from nothing.
    for (const auto& entry : entries_) {
        if (entry.submenu && !entry.action->isVisible() && entry.submenu->menu_->isVisible())
            entry.submenu->menu_->hide();
    }
}

void MenuMirror::close() {
    if (menu_->isVisible()) menu_->hide();
}

void MenuMirror::deliver(const std::shared_ptr<platform::MenuItem>& item) {
    // Chosen with the mouse, the menus are already closed; chosen by its
    // shortcut, they are still open and close now, as after any choice.
    root()->close();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [item] { item->sendAction(); }, Qt::QueuedConnection);
}

std::shared_ptr<platform::MenuItem> MenuMirror::itemWithKeyEquivalent(QKeyCombination keys) const {
    if (!built_) return model_ ? modelItemWithKeyEquivalent(*model_, keys) : nullptr;
    for (const auto& entry : entries_) {
        if (entry.submenu) {
            if (auto found = entry.submenu->itemWithKeyEquivalent(keys)) return found;
            continue;
        }
        const QKeySequence shortcut = entry.action ? entry.action->shortcut() : QKeySequence();
        if (shortcut.count() == 1 && shortcut[0] == keys && entry.action->isEnabled()) return entry.item;
    }
    return nullptr;
}

bool MenuMirror::chooseKeyEquivalent(const QKeyEvent& event) {
    const auto key = static_cast<Qt::Key>(event.key());
    if (key == Qt::Key_unknown || modifierOfKey(key) != Qt::NoModifier) return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers() & trackedModifiers;
    // Without a modifier other than Shift a key moves the selection, closes
    // the menu or picks an item by its first letter, as in any menu; only a
    // function key stands for itself.
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
        !(key >= Qt::Key_F1 && key <= Qt::Key_F35))
        return false;
    auto item = root()->itemWithKeyEquivalent(QKeyCombination(modifiers, key));
    if (!item) return false;
    deliver(item);
    return true;
}

std::shared_ptr<platform::MenuItem> MenuMirror::itemFor(const QAction* action) const {
    for (const auto& entry : entries_)
        if (entry.action == action) return entry.item;
    return nullptr;
}

QAction* MenuMirror::actionFor(const platform::MenuItem& item) const {
    for (const auto& entry : entries_)
        if (entry.item.get() == &item) return entry.action;
    return nullptr;
}

bool MenuMirror::eventFilter(QObject* watched, QEvent* event) {
    if (watched != menu_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show) {
        keepCascadeDirection();
        // QMenu places itself by its natural width; kept as wide as its
        // alternates, it may reach past the screen's edge.
        keepOnScreen();
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress && chooseKeyEquivalent(*keyEvent)) return true;
    Qt::KeyboardModifiers modifiers = keyEvent->modifiers();
    const Qt::KeyboardModifier key = modifierOfKey(keyEvent->key());
    // The event's own key may or may not be counted in its modifiers yet.
    if (key != Qt::NoModifier) {
        if (event->type() == QEvent::KeyPress)
            modifiers |= key;
        else
            modifiers &= ~Qt::KeyboardModifiers(key);
    }
    root()->setHeldModifiers(modifiers);
    // A modifier alone means nothing else to a menu here; in particular Alt
    // must not close it.
    return key != Qt::NoModifier;
}

}  // namespace lanterra::desktop
