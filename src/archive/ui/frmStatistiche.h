#pragma once
// The statistics window: the six distributions over the archive and the
// delays, one bar chart at a time, and the statistics file.

#include "StatViews.h"

#include <QWidget>

#include <array>
#include <vector>

class QChartView;
class QGraphicsSimpleTextItem;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

namespace dvx {

struct AppState;
class BarLabels;
class Platform;

// Options are named "optStat_0".."optStat_6".
class frmStatistiche final : public QWidget {
    Q_OBJECT
public:
    frmStatistiche(AppState& app, Platform& platform, QWidget* parent = nullptr);

    // Recomputes the figures over the archive, rewrites the statistics file
    // and shows the first statistic with its option focused.
    void refreshStat();
    void optStat_Click(int index);
    void cmdTxt_Click();

    int shownView() const { return shown_; }
    // The labels over the shown chart's bars, left to right; hidden ones too.
    std::vector<const QGraphicsSimpleTextItem*> barLabels() const;

public slots:
    // The figures were recomputed elsewhere (after an archive update): draw
    // the chosen statistic again.
    void refreshFromState();

protected:
    // Escape closes the window, unless the figures are being recomputed.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void drawView(int index);

    AppState& app_;
    Platform& platform_;
    int shown_ = 0;
    bool recomputing_ = false;
    BarLabels* labels_ = nullptr; // the shown chart's, owned by the chart
    std::array<QRadioButton*, kStatViews> optStat_{};
    QFrame* frameContainer_ = nullptr;
    QChartView* MSChart1_ = nullptr;
    QPushButton* cmdTxt_ = nullptr;
    QLabel* lbElaborazione_ = nullptr;
};

} // namespace dvx
