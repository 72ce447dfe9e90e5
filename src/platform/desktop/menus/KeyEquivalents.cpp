/*
 * Converts a menu item's key-equivalent string and modifier mask into a Qt shortcut: the first
 * character becomes a special key or the upper-case form of itself, and the mask's flags become Qt
 * modifiers.
 */
#include "platform/desktop/menus/KeyEquivalents.h"

#include <QList>
#include <QString>

#include "platform/menus/MenuItem.h"

namespace lanterra::desktop {

namespace {

// Keys given as control characters or as the function-key characters of the
// private-use area, which have no printable form.
int specialKey(char32_t character) {
    switch (character) {
        case U'\r':
        case U'\n': return Qt::Key_Return;
        case U'\t': return Qt::Key_Tab;
        case U'\x1b': return Qt::Key_Escape;
        case U'\b':
        case U'\x7f': return Qt::Key_Backspace;
        case U' ': return Qt::Key_Space;
        case U'\uF700': return Qt::Key_Up;
        case U'\uF701': return Qt::Key_Down;
        case U'\uF702': return Qt::Key_Left;
        case U'\uF703': return Qt::Key_Right;
        case U'\uF728': return Qt::Key_Delete;
        case U'\uF729': return Qt::Key_Home;
        case U'\uF72B': return Qt::Key_End;
        case U'\uF72C': return Qt::Key_PageUp;
        case U'\uF72D': return Qt::Key_PageDown;
        default: break;
    }
    // The function-key characters run in order from F1, so U+F706 gives Key_F3 and U+F726, the
    // last, gives Key_F35.
    if (character >= U'\uF704' && character <= U'\uF726') return Qt::Key_F1 + static_cast<int>(character - U'\uF704');
    // Zero means the character is no special key.
    return 0;
}

}  // namespace

Qt::KeyboardModifiers KeyEquivalents::modifiers(std::uint64_t mask) {
    namespace Flags = platform::ModifierFlags;
    Qt::KeyboardModifiers result;
    if (mask & Flags::command) result |= Qt::ControlModifier;
    if (mask & Flags::option) result |= Qt::AltModifier;
    if (mask & Flags::control) result |= Qt::MetaModifier;
    if (mask & Flags::shift) result |= Qt::ShiftModifier;
    return result;
}

QKeySequence KeyEquivalents::keySequence(const std::string& key, std::uint64_t modifierMask) {
    const QString text = QString::fromStdString(key);
    if (text.isEmpty()) return {};
    // Only the first code point counts; the rest of the string is ignored.
    const char32_t character = text.toUcs4().front();
    Qt::KeyboardModifiers mods = modifiers(modifierMask);

    int qtKey = specialKey(character);
    if (!qtKey) {
        const QString single = QString::fromUcs4(&character, 1);
        const QString upper = single.toUpper();
        // Shift is added only for a character with distinct cases given in upper case: "S" gets
        // Shift, while "s" and "1" do not, as "1" is its own upper and lower case.
        if (upper != single.toLower() && single == upper) mods |= Qt::ShiftModifier;
        // Qt names printable keys by the upper-case form of their character.
        qtKey = static_cast<int>(upper.toUcs4().front());
    }
    // For example "s" with the command flag gives Ctrl+S.
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(qtKey)));
}

}  // namespace lanterra::desktop
