#include "platform/desktop/windows/ViewWidgets.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include "platform/Button.h"
#include "platform/TextField.h"
#include "platform/desktop/windows/TextStyles.h"

namespace lanterra::desktop {

namespace {

bool showsAsLabel(const platform::TextField& field) { return !field.isEditable() && !field.isBordered(); }

// QPushButton would take '&' as the mark of a mnemonic.
QString buttonText(const std::string& title) {
    QString text = QString::fromStdString(title);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

void setTextColor(QWidget& widget, platform::ColorRole role) {
    QPalette palette = widget.palette();
    const QColor color = TextStyles::color(role, QApplication::palette(&widget));
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget.setPalette(palette);
}

void applyControl(const platform::Control& control, QWidget& widget) {
    widget.setEnabled(control.isEnabled());
    const QFont font = TextStyles::font(control.font());
    if (widget.font() != font) widget.setFont(font);
}

void applyTextField(const platform::TextField& field, QWidget& widget) {
    const QString text = QString::fromStdString(field.stringValue());
    if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (label->text() != text) label->setText(text);
        label->setAlignment(TextStyles::alignment(field.alignment()));
        label->setTextInteractionFlags(field.isSelectable() ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    } else if (auto* line = qobject_cast<QLineEdit*>(&widget)) {
        if (line->text() != text) line->setText(text);
        line->setAlignment(TextStyles::alignment(field.alignment()));
        line->setReadOnly(!field.isEditable());
        line->setFrame(field.isBordered());
    }
    setTextColor(widget, field.textColor());
}

void applyButton(const platform::Button& button, QWidget& widget) {
    auto* push = qobject_cast<QPushButton*>(&widget);
    if (!push) return;
    const QString text = buttonText(button.title());
    if (push->text() != text) push->setText(text);
    push->setFlat(button.bezelStyle() == platform::BezelStyle::borderless);
}

}  // namespace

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
        std::weak_ptr<platform::TextField> weak = field;
        QObject::connect(line, &QLineEdit::textEdited, line, [weak](const QString& text) {
            if (auto model = weak.lock()) model->setStringValue(text.toStdString());
        });
        return line;
    }
    if (auto button = std::dynamic_pointer_cast<platform::Button>(view)) {
        auto* push = new QPushButton(parent);
        push->setAutoDefault(false);
        std::weak_ptr<platform::Button> weak = button;
        QObject::connect(push, &QPushButton::clicked, push, [weak] {
            if (auto model = weak.lock()) model->performClick();
        });
        return push;
    }
    return new QWidget(parent);
}

void ViewWidgets::applyAppearance(const platform::View& view, QWidget& widget) {
    if (const auto* control = dynamic_cast<const platform::Control*>(&view)) applyControl(*control, widget);
    if (const auto* field = dynamic_cast<const platform::TextField*>(&view)) applyTextField(*field, widget);
    if (const auto* button = dynamic_cast<const platform::Button*>(&view)) applyButton(*button, widget);
}

}  // namespace lanterra::desktop
