#pragma once

#include <cstdint>
#include <string>

#include <QKeySequence>
#include <Qt>

namespace lanterra::desktop {

// Key equivalents and modifier masks of menu items in Qt's terms. The
// Command key's place is Ctrl, Option's is Alt, Control's is Meta (the
// Super key); an upper-case letter implies Shift.
class KeyEquivalents {
public:
    // The shortcut for `key` with `modifierMask`; empty for an empty key.
    static QKeySequence keySequence(const std::string& key, std::uint64_t modifierMask);
    static Qt::KeyboardModifiers modifiers(std::uint64_t modifierMask);
};

}  // namespace lanterra::desktop
