#pragma once
// A grid of selectable number cells. A press on a cell clicks it; with
// sweeping on, moving with the button held clicks each further cell the
// pointer enters. Arrow keys move the focus cell, Space clicks it.
// To a screen reader each cell is a check box (a radio button in a grid
// without sweeping, where one cell is chosen) named by what it shows and
// whether its look shows it chosen: "Numero 7, scelto".

#include "CellLook.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;

namespace dvx {

class CellGrid final : public QWidget {
public:
    // The grid is named namePrefix, its cells namePrefix + "_" + index
    // (0-based).
    CellGrid(const QString& namePrefix, int count, int columns, bool sweep,
             QWidget* parent = nullptr);

    std::function<void(int)> onClick;

    QLabel* cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    int count() const { return static_cast<int>(cells_.size()); }
    void setLook(int index, const CellLook& look);
    // The cell under a point of this widget, or -1.
    int cellAt(QPoint pos) const;

    // The word read before each cell's text ("Numero" makes "07" read
    // "Numero 7"). A cell's own accessible name, when set, is read instead
    // of word and text.
    void setCellWord(const QString& word) { cellWord_ = word; }
    // The name a screen reader reads for a cell; empty when it shows nothing.
    QString cellName(int index) const;
    bool isChosen(int index) const { return looks_[static_cast<std::size_t>(index)].chosen; }
    bool choosesOne() const { return !sweep_; }
    int focusCell() const { return focusCell_; }
    // The index of one of this grid's cells, or -1.
    int indexOf(const QObject* cell) const;
    // A click from outside the mouse and keys (a screen reader's action).
    void clickCell(int index) { click(index); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void click(int index);
    void applyStyle(int index);
    void moveFocusCell(int index);

    std::vector<QLabel*> cells_;
    std::vector<CellLook> looks_;
    int columns_;
    bool sweep_;
    bool pressed_ = false;
    int underPointer_ = -1;
    int focusCell_ = 0;
    QString cellWord_;
};

} // namespace dvx
