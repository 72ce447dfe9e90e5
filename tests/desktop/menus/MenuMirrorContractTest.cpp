// The menu contract against model menus mirrored into QMenus.

#include "support/contracts/MenuContract.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include "platform/desktop/menus/MenuMirror.h"
#include "support/EventLoop.h"

namespace lanterra::desktop {
namespace {

using lanterra::testsupport::describeShown;
using lanterra::testsupport::ShownCheck;

// Model menus shown by MenuMirror, walked with the QMenus' own means: a
// top-level menu pops up, a submenu opens as the active action of its parent
// (the pointer resting on it), a choice triggers the action, keys go to the
// menu that has them.
class MenuMirrorDriver {
public:
    MenuMirrorDriver() = default;
    MenuMirrorDriver(const MenuMirrorDriver&) = delete;
    MenuMirrorDriver& operator=(const MenuMirrorDriver&) = delete;
    ~MenuMirrorDriver() {
        for (QMenu* menu : tops_) {
            menu->hide();
            delete menu;
        }
        testsupport::drainPostedEvents();
    }

    void open(platform::Menu& model) {
        QMenu* menu = find(model);
        if (!menu) {
            menu = new QMenu();
            tops_.push_back(menu);
            MenuMirror::attach(menu, model.shared_from_this());
        }
        menu->popup(QPoint(10, 10));
    }
    void openSubmenu(platform::MenuItem& item) {
        const auto parentModel = item.menu();
        QMenu* parent = parentModel ? find(*parentModel) : nullptr;
        ASSERT_NE(parent, nullptr) << "the item's menu is not shown";
        QAction* action = MenuMirror::of(parent)->actionFor(item);
        ASSERT_NE(action, nullptr);
        // The pointer left the item when its submenu was closed.
        if (parent->activeAction() == action) parent->setActiveAction(nullptr);
        parent->setActiveAction(action);
        ASSERT_TRUE(action->menu() && action->menu()->isVisible()) << item.title() << "'s submenu did not open";
    }
    void close(platform::Menu& model) {
        if (QMenu* menu = find(model)) menu->hide();
    }
    void choose(platform::MenuItem& item) {
        const auto model = item.menu();
        QMenu* menu = model ? find(*model) : nullptr;
        ASSERT_NE(menu, nullptr) << "the item's menu is not shown";
        QAction* action = MenuMirror::of(menu)->actionFor(item);
        ASSERT_NE(action, nullptr);
        action->trigger();
    }
    void settle() { testsupport::drainPostedEvents(); }
    void holdOption(bool held) {
        QMenu* active = deepestOpen();
        ASSERT_NE(active, nullptr) << "no menu is open";
        // Each event carries the keys held after it, as some window systems
        // send them: Qt keeps the last ones as the keys held now, which the
        // next menu to open reads.
        QKeyEvent event(held ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Alt,
                        held ? Qt::AltModifier : Qt::NoModifier);
        QCoreApplication::sendEvent(active, &event);
    }
    bool isOpen(const platform::Menu& model) {
        QMenu* menu = find(model);
        return menu && menu->isVisible();
    }
    std::vector<std::string> shown(const platform::Menu& model) {
        std::vector<std::string> texts;
        QMenu* menu = find(model);
        if (!menu) return texts;
        for (QAction* action : menu->actions()) {
            if (!action->isVisible()) continue;
            const ShownCheck check = !action->isCheckable() ? ShownCheck::none
                                     : action->isChecked()   ? ShownCheck::on
                                                             : ShownCheck::off;
            // An ampersand shows as itself when doubled.
            const std::string title = action->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString();
            texts.push_back(describeShown(title, action->isSeparator(), action->isEnabled(), check,
                                          action->menu() != nullptr));
        }
        return texts;
    }

private:
    // The QMenu showing `model`: a top-level one, or one made for a submenu.
    QMenu* find(const platform::Menu& model) const {
        for (QMenu* top : tops_)
            if (QMenu* found = findBelow(top, model)) return found;
        return nullptr;
    }
    static QMenu* findBelow(QMenu* menu, const platform::Menu& model) {
        const MenuMirror* mirror = MenuMirror::of(menu);
        if (mirror && mirror->model().get() == &model) return menu;
        for (QAction* action : menu->actions())
            if (QMenu* submenu = action->menu())
                if (QMenu* found = findBelow(submenu, model)) return found;
        return nullptr;
    }
    // The open menu furthest down the open chain: the one the keys go to.
    QMenu* deepestOpen() const {
        QMenu* deepest = nullptr;
        for (QMenu* top : tops_) {
            for (QMenu* menu = top->isVisible() ? top : nullptr; menu;) {
                deepest = menu;
                QMenu* next = nullptr;
                for (QAction* action : menu->actions())
                    if (action->menu() && action->menu()->isVisible()) next = action->menu();
                menu = next;
            }
        }
        return deepest;
    }

    std::vector<QMenu*> tops_;
};

}  // namespace
}  // namespace lanterra::desktop

namespace lanterra::testsupport {
INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, MenuContract, desktop::MenuMirrorDriver);
}  // namespace lanterra::testsupport
