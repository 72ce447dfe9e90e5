/*
 * Shows a model scroll view as a QScrollArea whose widget keeps its own size. A Header child is
 * painted above the viewport when the document view is a table with a header. refresh() reads the
 * scroller, border and header from the model, reserves the header's height as a top viewport
 * margin and places the header in that strip. resizeEvent calls refresh() again, and horizontal
 * scrolling repaints the header so its titles move with the rows.
 */
#include "platform/desktop/windows/ScrollArea.h"

#include <cmath>

#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include "platform/windows/TableView.h"
#include "platform/desktop/windows/TextStyles.h"

namespace lanterra::desktop {

namespace {

constexpr int kHeaderHeight = 23;

// Null when the scroll view is gone or its document view is not a TableView.
std::shared_ptr<platform::TableView> tableOf(const std::weak_ptr<platform::ScrollView>& model) {
    auto scroll = model.lock();
    return scroll ? std::dynamic_pointer_cast<platform::TableView>(scroll->documentView()) : nullptr;
}

}  // namespace

// The column titles of the table, drawn as the style draws header sections
// and moved sideways with the rows.
class ScrollArea::Header : public QWidget {
public:
    explicit Header(ScrollArea* area) : QWidget(area), area_(area) {}

protected:
    void paintEvent(QPaintEvent*) override {
        auto table = tableOf(area_->model_);
        if (!table) return;
        QPainter painter(this);
        // Starts left of the widget by the horizontal scroll offset, so in a scrolled table the
        // first titles are cut off at the left just as the rows are.
        int x = -area_->horizontalScrollBar()->value();
        const auto& columns = table->tableColumns();
        for (size_t i = 0; i < columns.size(); ++i) {
            // Each section is the column's model width, rounded, and the sections are laid end to
            // end from x.
            const int width = static_cast<int>(std::lround(columns[i]->width()));
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = QRect(x, 0, width, height());
            option.text = QString::fromStdString(columns[i]->title());
            option.textAlignment = TextStyles::alignment(columns[i]->headerAlignment());
            option.section = static_cast<int>(i);
            // Tells the style where the section sits, so it can draw the ends of the header row
            // differently.
            option.position = columns.size() == 1 ? QStyleOptionHeader::OnlyOneSection
                              : i == 0             ? QStyleOptionHeader::Beginning
                              : i + 1 == columns.size() ? QStyleOptionHeader::End
                                                        : QStyleOptionHeader::Middle;
            style()->drawControl(QStyle::CE_Header, &option, &painter, this);
            x += width;
        }
    }

private:
    ScrollArea* area_;
};

ScrollArea::ScrollArea(std::weak_ptr<platform::ScrollView> model, QWidget* parent)
    : QScrollArea(parent), model_(std::move(model)), header_(new Header(this)) {
    // The document widget keeps its own size, which lets the area scroll it.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The header is outside the viewport, so scrolling neither moves nor repaints it by itself.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, header_, [this] { header_->update(); });
}

void ScrollArea::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    refresh();
}

int ScrollArea::headerHeight() const {
    auto table = tableOf(model_);
    return table && table->hasHeaderView() ? kHeaderHeight : 0;
}

void ScrollArea::refresh() {
    auto scroll = model_.lock();
    if (!scroll) return;
    setVerticalScrollBarPolicy(scroll->hasVerticalScroller() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setFrameShape(scroll->borderType() == platform::BorderType::bezelBorder ? QFrame::StyledPanel : QFrame::NoFrame);
    const int headerHeight = this->headerHeight();
    // The margin pushes the viewport down, and the header fills the strip it leaves inside the
    // frame.
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect inside = contentsRect();
    header_->setGeometry(inside.x(), inside.y(), inside.width(), headerHeight);
    // With no header the margin is 0, and the hidden header takes no space.
    header_->setVisible(headerHeight > 0);
    header_->update();
}

}  // namespace lanterra::desktop
