/*
 * Holds the columns, the loaded cells and the selection. reloadData alone asks the data source,
 * storing every cell in cells_ and making the non-null ones subviews. Clicks go through clickRow,
 * which updates the selection before sending the Control action.
 */
#include "platform/windows/TableView.h"

namespace lanterra::platform {

void TableView::addTableColumn(std::shared_ptr<TableColumn> column) {
    if (!column) return;
    columns_.push_back(std::move(column));
    changed();
}

std::shared_ptr<TableColumn> TableView::tableColumnWithIdentifier(const std::string& identifier) const {
    for (const auto& column : columns_)
        if (column->identifier() == identifier) return column;
    return nullptr;
}

void TableView::setHasHeaderView(bool has) {
    if (has == hasHeader_) return;
    hasHeader_ = has;
    changed();
}

void TableView::setRowHeight(double height) {
    // Heights of zero or less are ignored; a new height reloads, which asks the data source again.
    if (height == rowHeight_ || height <= 0) return;
    rowHeight_ = height;
    reloadData();
}

// Frames count upwards from the bottom, so row 0 takes the top band: with three rows of 17 the
// height is 51 and row 1 spans y 17 to 34. The x is the sum of the earlier columns' widths.
Rect TableView::cellFrame(size_t columnIndex, long row, double tableHeight) const {
    double x = 0;
    for (size_t i = 0; i < columnIndex; ++i) x += columns_[i]->width();
    const double top = tableHeight - static_cast<double>(row) * rowHeight_;
    return Rect::make(x, top - rowHeight_, columns_[columnIndex]->width(), rowHeight_);
}

void TableView::reloadData() {
    auto source = dataSource_.lock();
    // No data source means no rows, so the loop below never calls a null source; a negative count
    // is read as zero.
    const long rows = source ? std::max(0L, source->numberOfRows(*this)) : 0;
    double width = 0;
    for (const auto& column : columns_) width += column->width();
    const double height = static_cast<double>(rows) * rowHeight_;

    std::vector<std::vector<std::shared_ptr<View>>> cells(static_cast<size_t>(rows));
    std::vector<std::shared_ptr<View>> views;
    for (long row = 0; row < rows; ++row) {
        for (size_t column = 0; column < columns_.size(); ++column) {
            auto cell = source->viewFor(*this, *columns_[column], row);
            if (cell) {
                cell->setFrame(cellFrame(column, row, height));
                views.push_back(cell);
            }
            // Null cells are still stored so that cells_ stays indexed by column; only real views
            // become subviews.
            cells[static_cast<size_t>(row)].push_back(std::move(cell));
        }
    }
    rowCount_ = rows;
    cells_ = std::move(cells);
    if (selectedRow_ >= rows) selectedRow_ = -1;
    setFrame(Rect{frame().origin, Size{width, height}});
    replaceSubviews(std::move(views));
}

std::shared_ptr<View> TableView::viewAtColumn(size_t columnIndex, long row) const {
    if (row < 0 || row >= rowCount_ || columnIndex >= columns_.size()) return nullptr;
    return cells_[static_cast<size_t>(row)][columnIndex];
}

void TableView::selectRow(long row) {
    if (row < 0 || row >= rowCount_) return;
    if (row == selectedRow_) return;
    selectedRow_ = row;
    changed();
}

void TableView::deselectAll() {
    if (selectedRow_ < 0) return;
    selectedRow_ = -1;
    changed();
}

void TableView::clickRow(long row) {
    if (!isEnabled()) return;
    // A disabled table ignores the click and keeps its clickedRow; a miss clears the selection,
    // and the action is sent either way.
    clickedRow_ = row >= 0 && row < rowCount_ ? row : -1;
    if (clickedRow_ >= 0) selectRow(clickedRow_);
    else deselectAll();
    sendAction();
}

void TableView::doubleClickRow(long row) {
    clickRow(row);
    // Checked again because the click's action may have disabled the table or dropped the double
    // action.
    if (!isEnabled() || !doubleAction_) return;
    auto receiver = target();
    if (!receiver) return;
    auto self = shared_from_this();
    receiver->performAction(*doubleAction_, this);
}

}  // namespace lanterra::platform
