#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>
#include <QStringList>

class QAbstractButton;

namespace lanterra::desktop {

// Puts a server's question to the user while a share mounts (an unknown host
// key, "log in anyway"): the server's own words and one button per choice it
// offers, in its order. Not modal. The choice is recorded the moment its
// button is pressed, before the window closes, so the answer given is always
// the button the user pressed; Escape and the window's close control answer
// nothing. The focus starts on the last choice.
class MountQuestionDialog : public QDialog {
    Q_OBJECT
public:
    // Called once: with the index of the chosen choice, or with nothing when
    // the window closes without one.
    using Completion = std::function<void(std::optional<int> choice)>;

    MountQuestionDialog(const QString& message, const QStringList& choices, Completion completion);
    ~MountQuestionDialog() override;

    // Closes the dialog without calling the completion (the mount it asked
    // for has ended otherwise).
    void dismiss();

    // The buttons, one per choice, in the server's order.
    const QList<QAbstractButton*>& choiceButtons() const { return buttons_; }

private:
    void answer(std::optional<int> choice);

    Completion completion_;
    QList<QAbstractButton*> buttons_;
};

}  // namespace lanterra::desktop
