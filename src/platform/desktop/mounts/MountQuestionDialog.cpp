#include "platform/desktop/mounts/MountQuestionDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <utility>

namespace lanterra::desktop {

namespace {

constexpr int kMinimumWidthInCharacters = 56;

QLabel* messageLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kMinimumWidthInCharacters);
    label->setText(text);
    return label;
}

}  // namespace

MountQuestionDialog::MountQuestionDialog(const QString& message, const QStringList& choices,
                                         Completion completion)
    : completion_(std::move(completion)) {
    setWindowTitle(QApplication::applicationDisplayName());
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("lanterraMountQuestionDialog"));

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    body->addWidget(icon);
    body->addWidget(messageLabel(message, this), 1);
    layout->addLayout(body);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (int index = 0; index < choices.size(); ++index) {
        auto* button = new QPushButton(choices.at(index), this);
        // Return presses the button that has the focus.
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, [this, index] { answer(index); });
        buttons_.append(button);
        row->addWidget(button);
    }
    layout->addLayout(row);
    // The focus starts on the last choice, where servers put their "cancel":
    // a Return typed without reading does not trust an unknown host.
    if (!buttons_.isEmpty()) buttons_.last()->setFocus();
    // Escape, the window's close control and Cancel all end here without a
    // choice: whatever the server counts as cancelling is not guessed.
    connect(this, &QDialog::finished, this, [this] {
        if (auto done = std::exchange(completion_, nullptr)) done(std::nullopt);
    });
}

MountQuestionDialog::~MountQuestionDialog() {
    if (completion_) std::exchange(completion_, nullptr)(std::nullopt);
}

void MountQuestionDialog::answer(std::optional<int> choice) {
    // Recorded first: closing the window afterwards must not read as a cancel.
    if (auto done = std::exchange(completion_, nullptr)) done(choice);
    accept();
}

void MountQuestionDialog::dismiss() {
    completion_ = nullptr;
    reject();
}

}  // namespace lanterra::desktop
