#pragma once

#include <memory>

#include <QDialog>

#include "platform/windows/Alert.h"

class QPushButton;

namespace lanterra::desktop {

class ViewMirror;

// A model alert (platform::Alert) as a modal Qt dialog: the message in
// bold, the informative text under it, the accessory view through a view
// mirror, and the buttons in a row at the bottom right, the first one
// rightmost. Return presses the first button, Escape (and the window's
// close control) the cancel button; with no cancel button they do nothing.
// The alert's initial first responder has the keyboard when it opens.
class AlertDialog : public QDialog {
    Q_OBJECT

public:
    AlertDialog(std::shared_ptr<platform::Alert> alert, QWidget* parent);
    ~AlertDialog() override;

    // Shows the dialog application-modal and returns the code of the
    // button pressed.
    platform::ModalResponse run();

    // The widget showing `view` of the accessory view, if any.
    QWidget* widgetFor(const platform::View& view) const;
    QPushButton* buttonFor(platform::ModalResponse response) const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::shared_ptr<platform::Alert> alert_;
    ViewMirror* accessory_ = nullptr;
    std::vector<QPushButton*> buttons_;
};

}  // namespace lanterra::desktop
