/*
 * Turns a model menu item into the com.canonical.dbusmenu property map that a tray host reads.
 * of() drives the rest: it calls label() for the title and shortcut() for a key equivalent, which
 * asks specialKeyName for named keys. For an image it calls addIcon(), which prefers a theme icon
 * name and otherwise falls back to pngOf. pngOf keeps a process-wide cache of drawn PNGs, so
 * repeated rebuilds of the same menu draw each image once per size.
 */
#include "platform/desktop/tray/DBusMenuProperties.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QPixmap>

#include "platform/desktop/menus/IconTheme.h"
#include "platform/desktop/menus/ImageIcons.h"
#include "platform/desktop/menus/MenuTitle.h"

namespace lanterra::desktop {

namespace {

// Names of keys given as control characters or function-key characters,
// as hosts parse them.
QString specialKeyName(char32_t character) {
    // Hosts parse shortcut keys by name, so each control or function-key character listed here
    // maps to a fixed name. A character that is not listed and lies outside the F-key range gives
    // an empty string, and shortcut() then uses the character itself.
    switch (character) {
        case U'\r':
        case U'\n': return QStringLiteral("Return");
        case U'\t': return QStringLiteral("Tab");
        case U'\x1b': return QStringLiteral("Escape");
        case U'\b': return QStringLiteral("BackSpace");
        case U'\x7f':
        case U'\uF728': return QStringLiteral("Delete");
        case U' ': return QStringLiteral("space");
        case U'\uF700': return QStringLiteral("Up");
        case U'\uF701': return QStringLiteral("Down");
        case U'\uF702': return QStringLiteral("Left");
        case U'\uF703': return QStringLiteral("Right");
        case U'\uF729': return QStringLiteral("Home");
        case U'\uF72B': return QStringLiteral("End");
        case U'\uF72C': return QStringLiteral("Page_Up");
        case U'\uF72D': return QStringLiteral("Page_Down");
        default: break;
    }
    // The function-key range is consecutive: U+F704 is F1, U+F706 gives 0xF706 - 0xF704 + 1 = F3,
    // and U+F726 is F35.
    if (character >= U'\uF704' && character <= U'\uF726')
        return QStringLiteral("F%1").arg(static_cast<int>(character - U'\uF704') + 1);
    return {};
}

// The PNG of `image` as the program's own menus draw it; drawn once per
// name and size.
QByteArray pngOf(const platform::Image& image) {
    // This cache is shared by every call and never emptied. Its key is the image name, a newline,
    // then width x height, so one name drawn at two sizes is stored twice.
    static QHash<QString, QByteArray> drawn;
    const QSize size = ImageIcons::drawingSize(image);
    const QString key = QString::fromStdString(image.name) + QLatin1Char('\n') + QString::number(size.width()) +
                        QLatin1Char('x') + QString::number(size.height());
    auto found = drawn.constFind(key);
    if (found != drawn.constEnd()) return *found;
    QByteArray png;
    const QPixmap pixmap = ImageIcons::icon(image).pixmap(size);
    // A null pixmap leaves `png` empty, and that empty value is cached too, so addIcon adds no
    // icon-data for that name and size.
    if (!pixmap.isNull()) {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        pixmap.toImage().save(&buffer, "PNG");
    }
    drawn.insert(key, png);
    return png;
}

}  // namespace

QString DBusMenuProperties::label(const std::string& title) {
    QString text = shownMenuTitle(title);
    // Doubling keeps the underscore literal: "Save_As" becomes "Save__As" and is not read as a
    // mnemonic on A.
    text.replace(QLatin1Char('_'), QStringLiteral("__"));
    return text;
}

DBusMenuShortcut DBusMenuProperties::shortcut(const std::string& key, std::uint64_t modifierMask) {
    const QString text = QString::fromStdString(key);
    if (text.isEmpty()) return {};
    // Only the first code point of the key counts; an empty key has already returned an empty
    // shortcut.
    const char32_t character = text.toUcs4().front();
    namespace Flags = platform::ModifierFlags;
    // Command's place is Ctrl, Option's is Alt, Control's is Super.
    bool shift = (modifierMask & Flags::shift) != 0;
    QString keyName = specialKeyName(character);
    if (keyName.isEmpty()) {
        const QString single = QString::fromUcs4(&character, 1);
        // An upper-case letter is its key with Shift.
        if (single != single.toLower() && single == single.toUpper()) shift = true;
        keyName = single.toLower();
    }
    QStringList combination;
    // Modifiers go in a fixed order (Control, Alt, Shift, Super), and the key name comes last.
    if (modifierMask & Flags::command) combination << QStringLiteral("Control");
    if (modifierMask & Flags::option) combination << QStringLiteral("Alt");
    if (shift) combination << QStringLiteral("Shift");
    if (modifierMask & Flags::control) combination << QStringLiteral("Super");
    combination << keyName;
    return {combination};
}

void DBusMenuProperties::addIcon(QVariantMap& properties, const platform::Image& image) {
    // A name starting with '/' skips the theme lookup and goes straight to drawing; otherwise the
    // first of the image's theme names that the icon theme has wins.
    if (!image.name.empty() && image.name.front() != '/') {
        IconTheme::ensureChosen();
        for (const QString& name : ImageIcons::themeNamesFor(image.name)) {
            if (QIcon::hasThemeIcon(name)) {
                properties.insert(QStringLiteral("icon-name"), name);
                return;
            }
        }
    }
    // Reached when no theme name matched or the name is a path: the image is sent as PNG bytes, or
    // not at all when drawing gave no bytes.
    const QByteArray png = pngOf(image);
    if (!png.isEmpty()) properties.insert(QStringLiteral("icon-data"), png);
}

QVariantMap DBusMenuProperties::of(const platform::MenuItem& item, bool opensSubmenu) {
    QVariantMap properties;
    // A separator carries only its type; label, enabled and every other property are left out.
    if (item.isSeparatorItem()) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
        return properties;
    }
    // Worked case for the enabled value below: an enabled item with no action is enabled only when
    // opensSubmenu is true.
    properties.insert(QStringLiteral("label"), label(item.title()));
    // As a menu does on its own: an item that neither sends an action nor
    // opens a submenu cannot be chosen.
    properties.insert(QStringLiteral("enabled"), item.isEnabled() && (opensSubmenu || item.action().has_value()));
    if (opensSubmenu) properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    // A toggle carries its mark also while off, so that hosts draw its
    // empty box and it reads as one.
    if (item.hasState() || item.state() != platform::ControlState::off) {
        // toggle-state is the ControlState as an int, sent whenever the item has state, whether
        // that state is off or not.
        properties.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
        properties.insert(QStringLiteral("toggle-state"), static_cast<int>(item.state()));
    }
    if (!item.keyEquivalent().empty())
        properties.insert(QStringLiteral("shortcut"),
                          QVariant::fromValue(shortcut(item.keyEquivalent(), item.keyEquivalentModifierMask())));
    // An item without an image gets neither icon-name nor icon-data.
    if (const auto& image = item.image()) addIcon(properties, *image);
    return properties;
}

}  // namespace lanterra::desktop
