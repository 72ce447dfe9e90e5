/*
 * Reads what this process's visible non-menu top-level windows show by walking Qt's widget tree.
 * visibleWindowTexts collects their texts, while labelStartingWith and button look inside the one
 * window whose title matches. WindowTextRecorder samples these on a 5 ms timer, so it records only
 * while an event loop runs and for as long as the recorder lives.
 */
#include "desktop/journeys/WindowTexts.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace lanterra::desktop {

namespace {

bool isShownWindow(const QWidget* widget) {
    // Menus are excluded, so popup menus never count as windows.
    return widget->isVisible() && qobject_cast<const QMenu*>(widget) == nullptr;
}

}  // namespace

std::vector<std::string> visibleWindowTexts() {
    std::vector<std::string> texts;
    auto add = [&](const QString& text) {
        // Empty titles, messages and labels are dropped. Within one call, the same text from two
        // widgets appears twice.
        if (!text.isEmpty()) texts.push_back(text.toStdString());
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!isShownWindow(window)) continue;
        add(window->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            add(box->text());
            add(box->informativeText());
            add(box->detailedText());
        }
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->isVisible()) add(label->text());
        for (QLineEdit* field : window->findChildren<QLineEdit*>())
            if (field->isVisible() && field->echoMode() == QLineEdit::Normal) add(field->text());
    }
    return texts;
}

std::string labelStartingWith(const std::string& title, const std::vector<std::string>& prefixes) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!isShownWindow(window) || window->windowTitle().toStdString() != title) continue;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const std::string text = label->text().toStdString();
            for (const std::string& prefix : prefixes)
                if (label->isVisible() && text.rfind(prefix, 0) == 0) return text;
        }
    }
    return {};
}

QPushButton* button(const std::string& title, const std::string& text) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!isShownWindow(window) || window->windowTitle().toStdString() != title) continue;
        for (QPushButton* candidate : window->findChildren<QPushButton*>())
            if (candidate->isVisible() && candidate->text().toStdString() == text) return candidate;
    }
    return nullptr;
}

WindowTextRecorder::WindowTextRecorder(std::string title, std::vector<std::string> labelPrefixes)
    : title_(std::move(title)), labelPrefixes_(std::move(labelPrefixes)) {
    // Sampling every 5 ms catches texts that are shown only briefly between two journey steps.
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { sample(); });
    timer_.start();
}

void WindowTextRecorder::sample() {
    for (std::string& text : visibleWindowTexts())
        if (std::find(seen_.begin(), seen_.end(), text) == seen_.end()) seen_.push_back(std::move(text));
    if (labelPrefixes_.empty()) return;
    std::string label = labelStartingWith(title_, labelPrefixes_);
    // A label is recorded only when it differs from the last one, and a sample that finds no label
    // records nothing. For example, samples A, A, none, B, A give {A, B, A}.
    if (!label.empty() && (labelHistory_.empty() || labelHistory_.back() != label))
        labelHistory_.push_back(std::move(label));
}

}  // namespace lanterra::desktop
