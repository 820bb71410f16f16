/*
 * Lays out count QLabel cells in a grid and handles all mouse and key input on the grid widget
 * itself, since the cells ignore the mouse. Each cell has a CellLook in looks_, kept
 * index-parallel to cells_. applyStyle turns that look into the cell's style sheet, adding a
 * dashed focus mark on the focus cell while the grid has focus. Mouse, keys and screen-reader
 * actions all end in click(), which forwards to onClick. setLook and moveFocusCell report changes
 * in chosen state and focus cell to accessibility.
 */
#include "CellGrid.h"

#include "CellAccessible.h"
#include "FontScale.h"
#include "OptionLook.h"
#include "SpokenNames.h"

#include <QAccessible>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace dvx {

namespace {

QString css(const Rgb& c) {
    // For example kGreen becomes "rgb(0,128,0)".
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

} // namespace

CellGrid::CellGrid(const QString& namePrefix, int count, int columns, bool sweep, QWidget* parent)
    : QWidget(parent), columns_(columns), sweep_(sweep) {
    // The factory is registered before any cell exists, so each label gets the CellAccessible
    // interface.
    installCellAccessibility();
    setObjectName(namePrefix);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    for (int i = 0; i < count; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("%1_%2").arg(namePrefix).arg(i));
        label->setAlignment(Qt::AlignCenter);
        // Room for two digits at the cells' font, whatever the desktop's size.
        label->setMinimumSize(QSize(38, 30) * fontScale());
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The grid handles the mouse, so a press-and-sweep crosses cells.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Cells are placed row by row: with 10 columns, index 13 goes to row 1, column 3.
        layout->addWidget(label, i / columns, i % columns);
        cells_.push_back(label);
        // The look must be stored before applyStyle(i) reads looks_[i]. It starts with the same
        // colours as numberCellLook(false).
        looks_.push_back({kWhite, kGreen, false});
        applyStyle(i);
    }
}

void CellGrid::setLook(int index, const CellLook& look) {
    auto& kept = looks_[static_cast<std::size_t>(index)];
    // The old chosen flag is compared before it is overwritten.
    const bool choiceChanged = kept.chosen != look.chosen;
    kept = look;
    applyStyle(index);
    if (choiceChanged) {
        // Only the checked flag is marked as changed in this state event.
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent stateChange(cell(index), changed);
        QAccessible::updateAccessibility(&stateChange);
        // The name is reported as changed too, because cellName includes whether the cell is
        // chosen.
        QAccessibleEvent nameChange(cell(index), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameChange);
    }
}

QString CellGrid::cellName(int index) const {
    const auto* label = cell(index);
    // A name set on the label itself replaces both the cell word and the text.
    QString subject = label->accessibleName();
    if (subject.isEmpty()) {
        const auto text = spokenText(label->text());
        if (text.isEmpty()) {
            return {};
        }
        // The cell word and the spoken form of the text are joined with a space; without a word
        // the text stands alone.
        subject = cellWord_.isEmpty() ? text : cellWord_ + u' ' + text;
    }
    // withChoice adds the chosen state taken from the cell's look.
    return withChoice(subject, isChosen(index));
}

int CellGrid::indexOf(const QObject* cell) const {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i] == cell) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CellGrid::moveFocusCell(int index) {
    const int previous = focusCell_;
    focusCell_ = index;
    // The previous cell is restyled to lose its mark. When the index is unchanged the same cell is
    // simply styled twice.
    applyStyle(previous);
    applyStyle(focusCell_);
    if (hasFocus()) {
        // The keyboard stays on the grid; a screen reader follows the cell.
        QAccessibleEvent focus(cell(focusCell_), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void CellGrid::applyStyle(int index) {
    const auto& look = looks_[static_cast<std::size_t>(index)];
    // A mark is drawn only while the grid has keyboard focus.
    const bool focused = hasFocus() && index == focusCell_;
    const QString border =
        focused ? QStringLiteral("2px dashed ") + css(focusMarkOn(look.background, *this))
                : QStringLiteral("1px solid rgb(0,128,0)");
    cells_[static_cast<std::size_t>(index)]->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; font-weight: %3; font-size: %4pt;"
                       " border: %5; border-radius: 4px; }")
            .arg(css(look.background), css(look.text),
                 look.bold ? QStringLiteral("bold") : QStringLiteral("normal"),
                 QString::number(scaledPoints(11), 'f', 1), border));
}

int CellGrid::cellAt(QPoint pos) const {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // The labels are children of the grid, so their geometry is in the grid's coordinates.
        // Points in the 4-pixel gaps or the margins give -1.
        if (cells_[i]->geometry().contains(pos)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CellGrid::click(int index) {
    // Index -1 (a gap or outside) and an unset onClick are both ignored.
    if (index >= 0 && onClick) {
        onClick(index);
    }
}

void CellGrid::mousePressEvent(QMouseEvent* event) {
    // Other buttons neither click nor start a sweep.
    if (event->button() != Qt::LeftButton) {
        return;
    }
    pressed_ = true;
    underPointer_ = cellAt(event->position().toPoint());
    if (underPointer_ >= 0) {
        // The keys go on from the cell last pressed.
        moveFocusCell(underPointer_);
    }
    // Called even for -1, which click drops.
    click(underPointer_);
}

void CellGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !sweep_) {
        return;
    }
    const int index = cellAt(event->position().toPoint());
    // Moving within the same cell, or within a gap, does nothing. Crossing a gap sets -1, so
    // re-entering the same cell clicks it again.
    if (index == underPointer_) {
        return;
    }
    underPointer_ = index;
    click(index);
}

void CellGrid::mouseReleaseEvent(QMouseEvent* /*event*/) {
    // Any button's release ends the sweep.
    pressed_ = false;
    underPointer_ = -1;
}

void CellGrid::keyPressEvent(QKeyEvent* event) {
    const int count = this->count();
    int next = focusCell_;
    switch (event->key()) {
    case Qt::Key_Left:
        // Moving left wraps around: from cell 0 of 90 it goes to 89.
        next = (focusCell_ + count - 1) % count;
        break;
    case Qt::Key_Right:
        next = (focusCell_ + 1) % count;
        break;
    case Qt::Key_Up:
        // With 90 cells in 10 columns, Up from cell 3 gives (3 + 90 − 10) % 90 = 83.
        next = (focusCell_ + count - columns_) % count;
        break;
    case Qt::Key_Down:
        next = (focusCell_ + columns_) % count;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Space and Enter click the focus cell without moving it.
        click(focusCell_);
        return;
    default:
        // Other keys go to QWidget for default handling.
        QWidget::keyPressEvent(event);
        return;
    }
    moveFocusCell(next);
}

void CellGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The same index is applied again, so the mark appears and a screen reader learns which cell
    // has focus.
    moveFocusCell(focusCell_);
}

void CellGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // hasFocus() is now false, so the restyle removes the mark.
    applyStyle(focusCell_);
}

} // namespace dvx
