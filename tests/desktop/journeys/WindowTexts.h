#pragma once

#include <string>
#include <vector>

#include <QTimer>

class QPushButton;

namespace lanterra::desktop {

// The texts of every visible window and message of this process (menus
// aside): titles, labels, message texts and details, and the contents of
// text fields that show what is typed.
std::vector<std::string> visibleWindowTexts();

// The text of the visible label that starts with one of `prefixes`,
// in the visible window titled `title`; empty when there is none.
std::string labelStartingWith(const std::string& title, const std::vector<std::string>& prefixes);

// The visible push button titled `text` in the visible window titled
// `title`; null when there is none.
QPushButton* button(const std::string& title, const std::string& text);

// Records, every few milliseconds while the event loop runs, each text that
// any window or message shows, so a test can look at what was on screen
// even for a moment; and the sequence of texts of one label, as it changed.
class WindowTextRecorder {
public:
    // Follows the label of the window titled `title` whose text starts with
    // one of `labelPrefixes` (none: follow no label).
    explicit WindowTextRecorder(std::string title = {}, std::vector<std::string> labelPrefixes = {});

    void sample();
    // Every text seen, in the order first seen, each once.
    const std::vector<std::string>& seen() const { return seen_; }
    // The followed label's texts, each change once.
    const std::vector<std::string>& labelHistory() const { return labelHistory_; }

private:
    std::string title_;
    std::vector<std::string> labelPrefixes_;
    QTimer timer_;
    std::vector<std::string> seen_;
    std::vector<std::string> labelHistory_;
};

}  // namespace lanterra::desktop
