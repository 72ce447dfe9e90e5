/*
 * Paints the selected row's highlight across the whole width before the child cells draw over it.
 * Left presses and double clicks are mapped to a model row by dividing y by the row height.
 */
#include "platform/desktop/windows/TableWidget.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace lanterra::desktop {

TableWidget::TableWidget(std::weak_ptr<platform::TableView> model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)) {
    // Fills the widget with the palette's base colour, beneath the highlight.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

long TableWidget::rowAt(int y) const {
    auto table = model_.lock();
    if (!table || y < 0) return -1;
    // For example, with a row height of 20, y 0 to 19 is row 0 and y 45 is row 2; a row at or past
    // numberOfRows gives -1.
    const long row = static_cast<long>(std::floor(y / table->rowHeight()));
    return row < table->numberOfRows() ? row : -1;
}

void TableWidget::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    auto table = model_.lock();
    // A negative selected row means none is selected, so nothing is highlighted.
    if (!table || table->selectedRow() < 0) return;
    const int top = static_cast<int>(std::lround(table->selectedRow() * table->rowHeight()));
    const int height = static_cast<int>(std::lround(table->rowHeight()));
    QPainter painter(this);
    painter.fillRect(QRect(0, top, width(), height), palette().color(QPalette::Highlight));
}

void TableWidget::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to the default handling.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The model may replace this widget's cells while it acts.
    if (auto table = model_.lock()) table->clickRow(rowAt(event->position().toPoint().y()));
}

void TableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
    // Uses the same row mapping, and a -1 from rowAt is passed on unchanged.
    if (auto table = model_.lock()) table->doubleClickRow(rowAt(event->position().toPoint().y()));
}

}  // namespace lanterra::desktop
