/*
 * Builds the Qt dialog for a model alert and keeps it tied to the model. The constructor lays out
 * the labels, an optional accessory view mirrored through ViewMirror, an optional suppression
 * checkbox and the button row, and records each QPushButton by its model index. A button click
 * calls done() with that button's tag, which run() then returns from exec(), while reject() maps
 * Escape to the button whose key equivalent is Escape. The destructor retires the accessory
 * mirror, and showEvent hands focus to the widget that mirrors the window's initial first
 * responder.
 */
#include "platform/desktop/windows/AlertDialog.h"

#include <cmath>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/desktop/windows/ViewMirror.h"

namespace lanterra::desktop {

namespace {

QLabel* plainLabel(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(QString::fromStdString(text), parent);
    // Texts may name servers and files: never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Qt reads '&' in a button text as a mnemonic marker, and doubling it shows a literal ampersand:
// "Save & Quit" becomes "Save && Quit" and displays unchanged.
QString buttonText(const std::string& title) {
    QString text = QString::fromStdString(title);
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

}  // namespace

AlertDialog::AlertDialog(std::shared_ptr<platform::Alert> alert, QWidget* parent)
    : QDialog(parent), alert_(std::move(alert)) {
    setWindowTitle(QString::fromStdString(alert_->messageText()));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    QLabel* message = plainLabel(alert_->messageText(), this);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    layout->addWidget(message);
    // An empty informative text adds no label, so it leaves no blank gap.
    if (!alert_->informativeText().empty()) layout->addWidget(plainLabel(alert_->informativeText(), this));

    if (const auto& view = alert_->accessoryView()) {
        auto* holder = new QWidget(this);
        const platform::Size size = view->frame().size;
        // The holder takes the accessory frame's size rounded to whole pixels: a 300.4 by 20.6
        // frame gives a 300 by 21 holder.
        holder->setFixedSize(static_cast<int>(std::lround(size.width)), static_cast<int>(std::lround(size.height)));
        QWidget* shown = ViewMirror::build(view, holder);
        // The accessory's own origin does not move it within the dialog.
        shown->move(0, 0);
        // Kept so that widgetFor and the destructor can reach the accessory's mirror.
        accessory_ = ViewMirror::of(shown);
        layout->addWidget(holder);
    }

    if (alert_->showsSuppressionButton()) {
        const auto& model = alert_->suppressionButton();
        auto* box = new QCheckBox(buttonText(model->title()), this);
        box->setChecked(model->state() == platform::ControlStateValue::on);
        // Held weakly so the connection does not keep the model button alive longer than the alert
        // does.
        std::weak_ptr<platform::Button> weak = model;
        // The model toggles its own state, as a click on it would.
        connect(box, &QCheckBox::clicked, this, [weak] {
            if (auto button = weak.lock()) button->performClick();
        });
        layout->addWidget(box);
    }

    auto* row = new QHBoxLayout();
    row->addStretch(1);
    // The first button of the model is the rightmost; buttons_ keeps the
    // model's order.
    const auto& models = alert_->buttons();
    // Filled by index below, so buttons_[i] matches models[i] even though the widgets are added in
    // reverse.
    buttons_.assign(models.size(), nullptr);
    // Counts down from the last model: with three buttons the row gets 2, 1, 0 after the stretch,
    // which leaves model 0 at the right edge.
    for (std::size_t index = models.size(); index-- > 0;) {
        const auto& model = models[index];
        auto* push = new QPushButton(buttonText(model->title()), this);
        const platform::ModalResponse response = model->tag();
        // Only a button whose key equivalent is a carriage return becomes the default. The others
        // also lose auto-default, so moving focus onto one of them does not make Return press it.
        const bool isReturn = model->keyEquivalent() == "\r";
        push->setAutoDefault(isReturn);
        push->setDefault(isReturn);
        connect(push, &QPushButton::clicked, this, [this, response] { done(static_cast<int>(response)); });
        row->addWidget(push);
        buttons_[index] = push;
    }
    layout->addLayout(row);
}

AlertDialog::~AlertDialog() {
    // Runs while the mirrored widgets still exist, because QDialog deletes its children only after
    // this body has run.
    if (accessory_) accessory_->retire();
}

platform::ModalResponse AlertDialog::run() {
    setWindowModality(Qt::ApplicationModal);
    // exec() returns the int a button click passed to done(). With no cancel button, reject()
    // never calls done, so the dialog stays open.
    return exec();
}

QWidget* AlertDialog::widgetFor(const platform::View& view) const {
    return accessory_ ? accessory_->widgetFor(view) : nullptr;
}

QPushButton* AlertDialog::buttonFor(platform::ModalResponse response) const {
    const auto& models = alert_->buttons();
    // Searches in model order, so with duplicate tags the first match wins.
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i]->tag() == response) return buttons_[i];
    return nullptr;
}

void AlertDialog::reject() {
    // Escape and the close control answer as the cancel button would.
    for (const auto& button : alert_->buttons())
        if (button->keyEquivalent() == "\x1b") return done(static_cast<int>(button->tag()));
}

void AlertDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    auto first = alert_->window()->initialFirstResponder();
    // Runs after the base show, so the widgets are visible and can take focus. A responder outside
    // the accessory maps to null, and focus stays where Qt put it.
    if (QWidget* focus = first ? widgetFor(*first) : nullptr) focus->setFocus(Qt::OtherFocusReason);
}

}  // namespace lanterra::desktop
