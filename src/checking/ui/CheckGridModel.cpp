/*
 * Serves the check grid's texts to a Qt view, showing either every row or only an ascending list
 * of text rows chosen by the filters. setTexts, showRows and showAllRows each change the state
 * inside one model reset, so attached views query everything again once. textRowOf maps a view row
 * to its index in texts_, and rowShowing maps the other way, which lets a caller keep the current
 * cell across a change of filter.
 */
#include "CheckGridModel.h"

#include "QtText.h"
#include "SpokenNames.h"

#include <algorithm>

namespace dvx {

// A new result drops any filter, because the old row list indexes the previous texts.
void CheckGridModel::setTexts(std::vector<GridRow> texts) {
    beginResetModel();
    texts_ = std::move(texts);
    shown_.clear();
    filtered_ = false;
    endResetModel();
}

void CheckGridModel::showRows(std::vector<std::int32_t> rows) {
    beginResetModel();
    shown_ = std::move(rows);
    filtered_ = true;
    endResetModel();
}

void CheckGridModel::showAllRows() {
    beginResetModel();
    shown_.clear();
    filtered_ = false;
    endResetModel();
}

std::int32_t CheckGridModel::textRowOf(int row) const {
    if (row < 0 || row >= rowCount()) {
        return -1;
    }
    // Unfiltered, the view row and the text row are the same; filtered, view row 3 shows text row
    // shown_[3].
    return filtered_ ? shown_[static_cast<std::size_t>(row)] : row;
}

int CheckGridModel::rowShowing(std::int32_t textRow) const {
    if (textRow < 0 || textRow >= static_cast<std::int32_t>(texts_.size())) {
        return -1;
    }
    if (!filtered_) {
        return textRow;
    }
    // The binary search relies on shown_ being ascending: with shown_ {2, 7, 9}, text row 7 is at
    // view row 1 and text row 8 gives -1.
    const auto at = std::lower_bound(shown_.begin(), shown_.end(), textRow);
    return at != shown_.end() && *at == textRow ? static_cast<int>(at - shown_.begin()) : -1;
}

int CheckGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) {
        return 0;
    }
    return static_cast<int>(filtered_ ? shown_.size() : texts_.size());
}

int CheckGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGridColumns;
}

QVariant CheckGridModel::data(const QModelIndex& index, int role) const {
    // Invalid indices and rows past the end give an empty variant for every role.
    const std::int32_t textRow = index.isValid() ? textRowOf(index.row()) : -1;
    if (textRow < 0) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return qtText(
            texts_[static_cast<std::size_t>(textRow)][static_cast<std::size_t>(index.column())]);
    }
    if (role == Qt::AccessibleTextRole) {
        // A screen reader meets one cell at a time: it names its column.
        return spokenCell(qtText(header_[static_cast<std::size_t>(index.column())]),
                          data(index, Qt::DisplayRole).toString());
    }
    if (role == Qt::TextAlignmentRole) {
        // Counts and scores line up on the right, the draw's texts on the left.
        return index.column() >= 5 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant CheckGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kGridColumns) {
        // Vertical headers and sections outside the grid go to the base class.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return qtText(header_[static_cast<std::size_t>(section)]);
    }
    if (role == Qt::TextAlignmentRole) {
        // The filter lists take the lower half of the header while they show.
        return QVariant(Qt::AlignHCenter | Qt::AlignTop);
    }
    return {};
}

} // namespace dvx
