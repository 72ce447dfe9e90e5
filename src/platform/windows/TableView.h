#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/windows/Control.h"
#include "platform/windows/TableColumn.h"
#include "platform/windows/TableViewDataSource.h"

namespace lanterra::platform {

// A table of rows and columns whose cells are views the data source makes.
// Loading (reloadData) asks the data source for the rows and each cell,
// and lays the cells out as this view's subviews: columns left to right at
// their widths, rows top to bottom at the row height. The table is as wide
// as its columns and as high as its rows; in a scroll view it scrolls.
//
// A click in the table selects the row under the pointer (or nothing,
// below the last row) and sends the action; a double click then sends the
// double action. clickedRow() names the row of the latest click.
class TableView : public Control {
public:
    using Control::Control;

    static std::shared_ptr<TableView> make(Rect frame) { return std::make_shared<TableView>(frame); }

    const std::vector<std::shared_ptr<TableColumn>>& tableColumns() const { return columns_; }
    void addTableColumn(std::shared_ptr<TableColumn> column);
    std::shared_ptr<TableColumn> tableColumnWithIdentifier(const std::string& identifier) const;

    // Whether column titles show in a header above the rows.
    bool hasHeaderView() const { return hasHeader_; }
    void setHasHeaderView(bool has);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);

    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    // Only single selection is offered: a table that allows more still
    // selects one row at a time.
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }

    const std::optional<Selector>& doubleAction() const { return doubleAction_; }
    void setDoubleAction(std::optional<Selector> action) { doubleAction_ = std::move(action); }

    // Held weakly.
    void setDataSource(const std::shared_ptr<TableViewDataSource>& dataSource) { dataSource_ = dataSource; }

    // Asks the data source again for every row and cell. A selection
    // beyond the new last row is dropped.
    void reloadData();
    long numberOfRows() const { return rowCount_; }
    // The view shown in `row` of the column at `columnIndex`; null when
    // there is none.
    std::shared_ptr<View> viewAtColumn(size_t columnIndex, long row) const;

    // -1 when no row is selected.
    long selectedRow() const { return selectedRow_; }
    void selectRow(long row);
    void deselectAll();
    // The row of the latest click, -1 when it hit no row.
    long clickedRow() const { return clickedRow_; }

    // What the user's click does at `row` (-1 for none): selects, then
    // sends the action.
    void clickRow(long row);
    // A double click: the first click's work, then the double action.
    void doubleClickRow(long row);

private:
    Rect cellFrame(size_t columnIndex, long row, double tableHeight) const;

    std::vector<std::shared_ptr<TableColumn>> columns_;
    // Cells of the latest load, row by row, one per column.
    std::vector<std::vector<std::shared_ptr<View>>> cells_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::optional<Selector> doubleAction_;
    bool hasHeader_ = true;
    double rowHeight_ = 17;
    bool allowsMultipleSelection_ = false;
    long rowCount_ = 0;
    long selectedRow_ = -1;
    long clickedRow_ = -1;
};

}  // namespace lanterra::platform
