#pragma once

#include <memory>

#include "platform/windows/View.h"

class QWidget;

namespace lanterra::desktop {

// Which Qt widget shows which kind of model view, and how its appearance
// follows the model: a label (QLabel, plain text only; a wrapping one with
// word wrap, its text cut after its maximum number of lines), an editable
// text field (QLineEdit), a push button (QPushButton), any other view a
// FilledView (transparent, or filled with its background colour). New kinds of view (check boxes, tables, scroll views) get their
// widget here.
class ViewWidgets {
public:
    // A new widget for `view` in `parent`; user actions on it (a click, a
    // typed text) go to the model.
    static QWidget* make(const std::shared_ptr<platform::View>& view, QWidget* parent);
    // Shows the model's current text, font, colour, alignment, title and
    // enabled state on `widget`, which make() created for `view`.
    static void applyAppearance(const platform::View& view, QWidget& widget);
};

}  // namespace lanterra::desktop
