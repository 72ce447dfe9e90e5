#pragma once

#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include "support/EventLoop.h"

namespace lanterra::desktop::testsupport {

// The utility's notices on screen now, in no particular order.
inline std::vector<QMessageBox*> visibleNotices() {
    std::vector<QMessageBox*> notices;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->objectName() == "lanterraNotice") notices.push_back(box);
    }
    return notices;
}

// Closes every notice on screen, so the next test starts with none.
inline void closeNotices() {
    for (QMessageBox* box : visibleNotices()) box->close();
    drainPostedEvents();
}

}  // namespace lanterra::desktop::testsupport
