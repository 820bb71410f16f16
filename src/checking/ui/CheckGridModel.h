#pragma once
// The archive check's grid as a Qt model over the texts built once after a
// check: the view asks only for the rows it shows, so a 20000-draw result
// costs no widget per cell. The column filters give it the list of rows to
// show, taken in one reset however scattered the rows it hides.

#include "ArchiveCheck.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <vector>

namespace dvx {

class CheckGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A new result, every row shown.
    void setTexts(std::vector<GridRow> texts);
    const std::vector<GridRow>& texts() const { return texts_; }

    // Shows only the rows of texts() listed, ascending.
    void showRows(std::vector<std::int32_t> rows);
    void showAllRows();
    // The row of texts() that grid row `row` shows; -1 when there is none.
    std::int32_t textRowOf(int row) const;
    // The grid row showing row `textRow` of texts(); -1 when it is hidden.
    int rowShowing(std::int32_t textRow) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<GridRow> texts_;
    std::vector<std::int32_t> shown_; // rows of texts_, ascending
    bool filtered_ = false;           // false: shown_ is unused, every row shows
    GridRow header_ = archiveCheckHeader();
};

} // namespace dvx
