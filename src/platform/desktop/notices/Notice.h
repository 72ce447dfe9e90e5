#pragma once

#include <QString>

class QMessageBox;

namespace lanterra::desktop {

// Tells the user about something that went wrong in the background (a share
// that did not mount, a file nothing can open) in a small message window that
// does not block the rest of the utility: it is shown and returns at once,
// and deletes itself when closed. `details` follow `text` after a blank
// line. The texts are shown as plain text, never as
// rich text, so a file or server name cannot style or link anything.
QMessageBox* showNotice(const QString& text, const QString& details = {});

}  // namespace lanterra::desktop
