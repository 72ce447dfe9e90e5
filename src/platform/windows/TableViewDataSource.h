#pragma once

#include <memory>

namespace lanterra::platform {

class TableColumn;
class TableView;
class View;

// What a table asks of the program: how many rows there are, and a view for
// each cell. Asked when the table loads its data (reloadData).
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfRows(TableView& tableView) = 0;
    // The view showing `row` of `column`; null leaves the cell empty.
    virtual std::shared_ptr<View> viewFor(TableView& tableView, const TableColumn& column, long row) = 0;
};

}  // namespace lanterra::platform
