/*
 * Creates the Qt widget for each kind of model view and copies the model's state onto it. make()
 * picks the widget by the view's dynamic type: text fields first, then switch buttons, scroll
 * views, tables and other buttons, with a FilledView for anything else. User input goes back to
 * the model through weak references, so a widget that outlives its model does nothing.
 * applyAppearance() runs the control, text-field and button steps in that order on whatever widget
 * make() chose, each step checking the widget's own class, then sets the tooltip, fill, scroll
 * area and table.
 */
#include "platform/desktop/windows/ViewWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/windows/Button.h"
#include "platform/windows/ScrollView.h"
#include "platform/windows/TableView.h"
#include "platform/windows/TextField.h"
#include "platform/desktop/menus/ImageIcons.h"
#include "platform/desktop/windows/ScrollArea.h"
#include "platform/desktop/windows/TableWidget.h"
#include "platform/desktop/windows/FilledView.h"
#include "platform/desktop/windows/TextStyles.h"
#include "platform/desktop/windows/WrappedText.h"

namespace lanterra::desktop {

namespace {

// A field that is neither editable nor bordered becomes a QLabel and any other field a QLineEdit;
// applyAppearance() only updates the widget chosen here, so the kind stays the one picked at
// creation.
bool showsAsLabel(const platform::TextField& field) { return !field.isEditable() && !field.isBordered(); }

// QPushButton would take '&' as the mark of a mnemonic.
QString buttonText(const std::string& title) {
    QString text = QString::fromStdString(title);
    // Doubling each ampersand makes Qt draw one literal '&': "Save & Quit" becomes "Save && Quit",
    // shows as typed and gets no underlined letter.
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

void setTextColor(QWidget& widget, platform::ColorRole role) {
    QPalette palette = widget.palette();
    // The colour is looked up in the application palette for this widget, not in the widget's own
    // palette, so a colour set on an earlier refresh does not feed into the next lookup.
    const QColor color = TextStyles::color(role, QApplication::palette(&widget));
    // Both roles are set because a QLabel draws its text with WindowText and a QLineEdit with
    // Text.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget.setPalette(palette);
}

void applyControl(const platform::Control& control, QWidget& widget) {
    widget.setEnabled(control.isEnabled());
    const QFont font = TextStyles::font(control.font());
    // Compared first so an unchanged font does not cause a font change event and relayout on every
    // refresh.
    if (widget.font() != font) widget.setFont(font);
}

// Only QLabel and QLineEdit get text settings; any other widget gets just the text colour at the
// end.
void applyTextField(const platform::TextField& field, QWidget& widget) {
    const QString text = QString::fromStdString(field.stringValue());
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        const bool wraps = field.lineBreakMode() == platform::LineBreakMode::wordWrapping;
        QString shown = text;
        // Eliding and wrapping measure the label's current width, so this needs the widget's
        // geometry set first, as ViewMirror::refresh() does before it calls applyAppearance().
        if (field.lineBreakMode() == platform::LineBreakMode::truncatingTail)
            shown = QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, label->width());
        else if (wraps)
            shown = WrappedText::limitedToLines(text, label->font(), label->width(), field.maximumNumberOfLines());
        label->setWordWrap(wraps);
        // Compared first so a refresh with the same text does not redo the label's layout.
        if (label->text() != shown) label->setText(shown);
        // The full text goes in the tooltip only when eliding or the line limit changed it;
        // applyAppearance() later leaves a label's tooltip alone unless the model names one.
        label->setToolTip(shown == text ? QString() : text);
        // A wrapped text starts at the top of its frame, as lines are added
        // downwards; a single line is centred in its height.
        Qt::Alignment alignment = TextStyles::alignment(field.alignment());
        // Keeps the horizontal bits of the model's alignment and swaps the vertical ones for
        // AlignTop: AlignRight | AlignVCenter becomes AlignRight | AlignTop.
        if (wraps) alignment = (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
        label->setAlignment(alignment);
        label->setTextInteractionFlags(field.isSelectable() ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        // Skipped when equal, so a refresh while the user types does not move the cursor; the
        // textEdited handler in make() has already stored this text in the model.
        if (line->text() != text) line->setText(text);
        line->setAlignment(TextStyles::alignment(field.alignment()));
        line->setReadOnly(!field.isEditable());
        line->setFrame(field.isBordered());
        line->setPlaceholderText(QString::fromStdString(field.placeholderString()));
        // What is typed into a secure field never shows, not even while
        // typing, and cannot be copied out.
        line->setEchoMode(field.isSecure() ? QLineEdit::Password : QLineEdit::Normal);
    }
    setTextColor(widget, field.textColor());
}

// A check box takes only its title and state; a push button also takes flatness, icon and style
// sheet.
void applyButton(const platform::Button& button, QWidget& widget) {
    if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
        const QString text = buttonText(button.title());
        if (box->text() != text) box->setText(text);
        // Only the on state checks the box; every other state shows it unchecked.
        box->setChecked(button.state() == platform::ControlStateValue::on);
        return;
    }
    auto* push = qobject_cast<QPushButton*>(&widget);
    if (!push) return;
    // Image-only needs an actual image; a button set to image-only without one still shows its
    // title.
    const bool imageOnly = button.image() && button.imagePosition() == platform::ImagePosition::imageOnly;
    const QString text = imageOnly ? QString() : buttonText(button.title());
    if (push->text() != text) push->setText(text);
    push->setFlat(button.bezelStyle() == platform::BezelStyle::borderless || !button.isBordered());
    // The else branch clears an icon set by an earlier refresh once the image or its position goes
    // away.
    if (button.image() && button.imagePosition() != platform::ImagePosition::noImage) {
        push->setIcon(ImageIcons::icon(*button.image()));
        push->setIconSize(ImageIcons::drawingSize(*button.image()));
    } else {
        push->setIcon(QIcon());
    }
    // Without a border only the image shows: no frame, no padding.
    const QString sheet =
        imageOnly && !button.isBordered() ? QStringLiteral("QPushButton { border: none; padding: 0; }") : QString();
    // An empty sheet removes the earlier override, so a button that gains a border gets its normal
    // look back.
    if (push->styleSheet() != sheet) push->setStyleSheet(sheet);
}

}  // namespace

// Order matters: a switch button is also a Button, so it must be tested before the generic
// push-button case.
QWidget* ViewWidgets::make(const std::shared_ptr<platform::View>& view, QWidget* parent) {
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(view)) {
        if (showsAsLabel(*field)) {
            auto* label = new QLabel(parent);
            // Texts come from server names and file names: never markup.
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(false);
            return label;
        }
        auto* line = new QLineEdit(parent);
        // A weak reference, so the lambda does not keep the model alive and ignores edits once the
        // model is gone.
        std::weak_ptr<platform::TextField> weak = field;
        // textEdited fires only for user edits, not for setText from applyTextField, so the
        // model's own updates do not loop back into setStringValue.
        QObject::connect(line, &QLineEdit::textEdited, line, [weak](const QString& text) {
            if (auto model = weak.lock()) model->setStringValue(text.toStdString());
        });
        return line;
    }
    if (auto button = std::dynamic_pointer_cast<platform::Button>(view);
        button && button->buttonType() == platform::ButtonType::switchButton) {
        auto* box = new QCheckBox(parent);
        std::weak_ptr<platform::Button> weak = button;
        // The model toggles its own state and then sends the action, so the
        // action sees the new state; the box then shows the model's state.
        QObject::connect(box, &QCheckBox::clicked, box, [weak] {
            if (auto model = weak.lock()) model->performClick();
        });
        return box;
    }
    if (auto scroll = std::dynamic_pointer_cast<platform::ScrollView>(view)) return new ScrollArea(scroll, parent);
    if (auto table = std::dynamic_pointer_cast<platform::TableView>(view)) return new TableWidget(table, parent);
    if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) {
        auto* push = new QPushButton(parent);
        // Auto-default off, so Return is not taken by a focused button and reaches
        // WindowMirror::keyPressEvent, which presses the button whose key equivalent it is.
        push->setAutoDefault(false);
        std::weak_ptr<platform::Button> weak = button;
        QObject::connect(push, &QPushButton::clicked, push, [weak] {
            if (auto model = weak.lock()) model->performClick();
        });
        return push;
    }
    // Any view not matched above gets a FilledView.
    return new FilledView(parent);
}

void ViewWidgets::applyAppearance(const platform::View& view, QWidget& widget) {
    // The casts do not exclude each other: a view that is both a Control and a TextField or Button
    // gets each step, the control step first.
    if (const auto* control = dynamic_cast<const platform::Control*>(&view)) applyControl(*control, widget);
    if (const auto* field = dynamic_cast<const platform::TextField*>(&view)) applyTextField(*field, widget);
    if (const auto* button = dynamic_cast<const platform::Button*>(&view)) applyButton(*button, widget);
    // A label names its own tooltip when it cuts its text short.
    if (!view.toolTip().empty() || !qobject_cast<QLabel*>(&widget))
        widget.setToolTip(QString::fromStdString(view.toolTip()));
    if (auto* filled = qobject_cast<FilledView*>(&widget)) {
        const auto role = view.backgroundColor();
        // With no background role the fill is a default, invalid QColor.
        filled->setFill(role ? TextStyles::color(*role, QApplication::palette(filled)) : QColor(), view.cornerRadius());
    }
    // Scroll areas and tables are told to update from their models on every refresh, since the
    // steps above do not cover their content.
    if (auto* area = qobject_cast<ScrollArea*>(&widget)) area->refresh();
    if (auto* table = qobject_cast<TableWidget*>(&widget)) table->update();
}

}  // namespace lanterra::desktop
