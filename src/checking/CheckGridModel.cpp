/*
 * Gives Qt views the archive check grid: CheckGridModel serves rows of texts already built
 * (kGridColumns cells each), with header_ for the column titles. CheckGridFilter sits between the
 * model and the view and hides the rows whose cells do not pass the chosen filter texts.
 */
#include "CheckGridModel.h"

#include "GridFilter.h"
#include "QtText.h"
#include "SpokenNames.h"

namespace dvx {

void CheckGridModel::setTexts(std::vector<GridRow> texts) {
    // The reset brackets the swap so attached views and proxies drop their old indexes.
    beginResetModel();
    texts_ = std::move(texts);
    endResetModel();
}

int CheckGridModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

int CheckGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kGridColumns;
}

QVariant CheckGridModel::data(const QModelIndex& index, int role) const {
    // Only the row is bounds-checked; the column is assumed to lie within columnCount.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return qtText(texts_[static_cast<std::size_t>(index.row())]
                            [static_cast<std::size_t>(index.column())]);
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
    // The vertical header and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= kGridColumns) {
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

CheckGridFilter::CheckGridFilter(QObject* parent)
    : QSortFilterProxyModel(parent), choices_(noFilters()) {}

void CheckGridFilter::setChoices(const GridRow& choices) {
    choices_ = choices;
    // Re-runs only the row filter after new choices.
    invalidateRowsFilter();
}

bool CheckGridFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid()) {
        return false;
    }
    // Assumes the source model is a CheckGridModel.
    const auto* grid = static_cast<const CheckGridModel*>(sourceModel());
    return rowPassesFilters(grid->texts()[static_cast<std::size_t>(sourceRow)], choices_);
}

} // namespace dvx
