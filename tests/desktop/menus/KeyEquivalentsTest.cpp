/*
 * Checks how a model key equivalent, a key string plus a platform modifier mask, becomes a Qt
 * shortcut and Qt modifier flags: command maps to Ctrl, option to Alt, control to Meta, and an
 * empty key gives an empty sequence whatever the mask.
 */
#include "platform/desktop/menus/KeyEquivalents.h"

#include <gtest/gtest.h>

#include "platform/menus/MenuItem.h"

namespace lanterra::desktop {
namespace {

namespace Flags = platform::ModifierFlags;

TEST(KeyEquivalentsTest, TurnsKeyEquivalentsIntoShortcuts) {
    struct Case {
        std::string key;
        std::uint64_t mask;
        const char* expected;
    };
    // An upper-case letter brings in Shift by itself, as the K row shows, while the digit row gets
    // its Shift only from the mask.
    const Case cases[] = {
        {"k", Flags::command, "Ctrl+K"},
        {"q", Flags::command, "Ctrl+Q"},
        // An upper-case letter is typed with Shift.
        {"K", Flags::command, "Ctrl+Shift+K"},
        {",", Flags::command, "Ctrl+,"},
        {"e", Flags::command | Flags::option, "Ctrl+Alt+E"},
        {"x", Flags::control, "Meta+X"},
        {"1", Flags::command | Flags::shift, "Ctrl+Shift+1"},
        {"\r", 0, "Return"},
        {"\x1b", Flags::command, "Ctrl+Esc"},
        {"\xEF\x9C\x80", Flags::command, "Ctrl+Up"},  // the up-arrow function key
        {"\xEF\x9C\x85", 0, "F2"},
        {"", Flags::command, ""},
        {"", Flags::option, ""},
    };
    for (const auto& c : cases) {
        // PortableText gives the same spelling on every platform, so these expected strings don't
        // depend on where the test runs.
        EXPECT_EQ(KeyEquivalents::keySequence(c.key, c.mask).toString(QKeySequence::PortableText).toStdString(),
                  c.expected)
            << "key " << c.key << " mask " << c.mask;
    }
}

TEST(KeyEquivalentsTest, OptionIsAltAndCommandIsCtrl) {
    EXPECT_EQ(KeyEquivalents::modifiers(Flags::option), Qt::AltModifier);
    EXPECT_EQ(KeyEquivalents::modifiers(Flags::command), Qt::ControlModifier);
    // With every flag set, the result is the union of the single mappings, so each flag is
    // translated on its own and none hides another.
    EXPECT_EQ(KeyEquivalents::modifiers(Flags::command | Flags::shift | Flags::control | Flags::option),
              Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier | Qt::AltModifier);
    EXPECT_EQ(KeyEquivalents::modifiers(0), Qt::NoModifier);
}

}  // namespace
}  // namespace lanterra::desktop
