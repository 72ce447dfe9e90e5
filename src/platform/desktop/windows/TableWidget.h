#pragma once

#include <memory>

#include <QWidget>

#include "platform/windows/TableView.h"

namespace lanterra::desktop {

// Shows a model table (platform::TableView): its cells are child widgets
// that the view mirror places; this widget paints the selected row behind
// them and turns the user's clicks into the model's row clicks.
class TableWidget : public QWidget {
    Q_OBJECT

public:
    TableWidget(std::weak_ptr<platform::TableView> model, QWidget* parent);

    // The row at `y` pixels from the top; -1 below the last row.
    long rowAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::weak_ptr<platform::TableView> model_;
};

}  // namespace lanterra::desktop
