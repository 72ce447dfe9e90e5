#pragma once

#include <QWidget>

namespace lanterra::desktop {

// Shows a plain model view: transparent, or filled with the colour of its
// background role, with rounded corners when it has a corner radius (a
// status dot is a small square with a radius of half its side).
class FilledView : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Nothing when `color` is invalid.
    void setFill(const QColor& color, double cornerRadius);
    const QColor& fill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    double cornerRadius_ = 0;
};

}  // namespace lanterra::desktop
