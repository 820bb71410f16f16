/*
 * Builds the statistics window around a Qt chart view. The option buttons call optStat_Click,
 * which calls drawView. drawView gets a ChartView from statView, an AxisScale from axisScale, and
 * builds a fresh QChart with chartOf. It then adds a BarLabels that repositions its text items
 * whenever the plot area changes. refreshStat recomputes the shared AppState statistics before
 * drawing view 0; refreshFromState redraws the current view from statistics already recomputed.
 * recomputing_ blocks Escape while that work runs.
 */
#include "frmStatistiche.h"

#include "AppState.h"
#include "OptionLook.h"
#include "Platform.h"
#include "QtFormSetup.h"
#include "QtPlatform.h"
#include "QtText.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFontMetricsF>
#include <QFrame>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace dvx {

// The labels over the bars. The chart's own labels share one format for
// every bar and run into each other once the counts grow, so these are
// placed by hand: the whole "key --> value" label where it fits, else the
// value alone, across or upright, never touching a neighbour.
class BarLabels final : public QObject {
public:
    // One text item per category, children of the chart, so they go away with it. This object is
    // also parented to the chart, so the chart owns it too.
    BarLabels(QChart& chart, const ChartView& view, std::int32_t axisTop)
        : QObject(&chart), tops_(view.tops), axisTop_(axisTop) {
        for (std::size_t j = 0; j < view.categories.size(); ++j) {
            keyAndValue_.push_back(qtText(view.barLabels[j]));
            values_.push_back(qtText(view.valueLabels[j]));
            auto* item = new QGraphicsSimpleTextItem(&chart);
            item->setBrush(Qt::black);
            item->setZValue(kOverTheBars);
            items_.push_back(item);
        }
        // Placed once now, then again whenever the chart lays itself out.
        connect(&chart, &QChart::plotAreaChanged, this, &BarLabels::place);
        place(chart.plotArea());
    }

    const std::vector<QGraphicsSimpleTextItem*>& items() const { return items_; }

private:
    static constexpr qreal kOverTheBars = 100;
    static constexpr qreal kLift = 2; // between a bar's end and its label

    // One mode for all bars, chosen from the widest label, so neighbouring bars never mix styles.
    void place(const QRectF& plot) {
        if (items_.empty() || plot.isEmpty()) {
            return;
        }
        const QFontMetricsF metrics(items_.front()->font());
        BarLabelSizes sizes{plot.width() / static_cast<qreal>(items_.size()), 0, 0,
                            metrics.height()};
        for (std::size_t j = 0; j < items_.size(); ++j) {
            sizes.widestKeyAndValue =
                std::max(sizes.widestKeyAndValue, metrics.horizontalAdvance(keyAndValue_[j]));
            sizes.widestValue = std::max(sizes.widestValue, metrics.horizontalAdvance(values_[j]));
        }
        const auto mode = barLabelMode(sizes);
        const bool upright = mode == BarLabelMode::UprightValue;
        for (std::size_t j = 0; j < items_.size(); ++j) {
            auto* item = items_[j];
            item->setVisible(mode != BarLabelMode::None);
            item->setText(mode == BarLabelMode::KeyAndValue ? keyAndValue_[j] : values_[j]);
            item->setRotation(upright ? -90 : 0);
            const QRectF text = item->boundingRect();
            const QSizeF box = upright ? text.size().transposed() : text.size();
            const qreal centre = plot.left() + (static_cast<qreal>(j) + 0.5) * sizes.barSpacing;
            // axisTop_ comes from axisScale and is at least 1. For plot bottom 400, height 300,
            // top 30 and axisTop 60, barTop is 400 − 150 = 250. With a 14 px box, the label box
            // starts at 234.
            const qreal barTop = plot.bottom() - plot.height() * tops_[j] / axisTop_;
            qreal boxTop = barTop - kLift - box.height();
            if (boxTop < plot.top()) {
                boxTop = barTop + kLift; // no room above: inside the bar's end
            }
            // Turned upright, the text's origin is its box's lower left corner.
            item->setPos(centre - box.width() / 2, upright ? boxTop + box.height() : boxTop);
        }
    }

    std::vector<QString> keyAndValue_;
    std::vector<QString> values_;
    std::vector<std::int32_t> tops_;
    std::int32_t axisTop_;
    std::vector<QGraphicsSimpleTextItem*> items_;
};

namespace {

// The category labels run across while the widest fits its bar, else
// upright: the axis would cut them short ("05...") rather than overlap them.
void turnCategoriesToFit(QBarCategoryAxis& axis, const QRectF& plot) {
    // An empty axis or a plot not yet laid out gives no room to measure.
    if (axis.count() == 0 || plot.isEmpty()) {
        return;
    }
    const QFontMetricsF metrics(axis.labelsFont());
    qreal widest = 0;
    for (const auto& category : axis.categories()) {
        widest = std::max(widest, metrics.horizontalAdvance(category));
    }
    // Besides its text, a label takes the margins of its text item (4 px)
    // and the axis' padding (4 px) on both sides, and a pixel of rounding.
    constexpr qreal kLabelChrome = 17;
    // Example: a 600 px plot with 20 categories gives 30 px each. A 14 px label fits across (31 >
    // 30 fails, so a 14 px label also needs no more than 13 px of text); anything wider turns
    // upright.
    const qreal room = plot.width() / axis.count();
    const int angle = widest + kLabelChrome <= room ? 0 : -90;
    // The angle is set only when it changes, so a layout does not ask again for the angle it
    // already has.
    if (axis.labelsAngle() != angle) {
        axis.setLabelsAngle(angle);
    }
}

// The returned chart owns its series and axes. Setting it on a QChartView hands it over to the
// view.
QChart* chartOf(const ChartView& view, AxisScale scale, QObject* tips) {
    auto* chart = new QChart;
    chart->setTitle(qtText(view.title));
    // Without animation, bars and plot area have their final geometry at once, which the
    // hand-placed labels need.
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* series = new QBarSeries;
    for (const auto& s : view.series) {
        auto* set = new QBarSet(qtText(s.name));
        for (const auto value : s.values) {
            *set << value;
        }
        series->append(set);
    }
    chart->addSeries(series);

    auto* axisX = new QBarCategoryAxis;
    for (const auto& category : view.categories) {
        axisX->append(qtText(category));
    }
    axisX->setTitleText(qtText(view.axisX));
    chart->addAxis(axisX, Qt::AlignBottom);
    series->attachAxis(axisX);
    // Queued: a turn asked for while the chart lays itself out would be
    // laid out with the room the labels had before it.
    QObject::connect(
        chart, &QChart::plotAreaChanged, axisX,
        [axisX](const QRectF& plot) { turnCategoriesToFit(*axisX, plot); }, Qt::QueuedConnection);

    auto* axisY = new QValueAxis;
    axisY->setTitleText(qtText(view.axisY));
    axisY->setLabelFormat(QStringLiteral("%d"));
    // Ticks anchored at 0 every step fall on multiples of step: top 60 and step 10 give 0, 10, …,
    // 60.
    axisY->setRange(0, scale.top);
    axisY->setTickType(QValueAxis::TicksDynamic);
    axisY->setTickAnchor(0);
    axisY->setTickInterval(scale.step);
    chart->addAxis(axisY, Qt::AlignLeft);
    series->attachAxis(axisY);

    // The bar's full label ("055-065 -->      12") while the mouse rests on it.
    QObject::connect(series, &QBarSeries::hovered, tips,
                     [labels = view.barLabels](bool on, int index, QBarSet*) {
                         // Checking the index guards against a hover index with no matching label.
                         if (on && index >= 0 && index < static_cast<int>(labels.size())) {
                             QToolTip::showText(QCursor::pos(),
                                                qtText(labels[static_cast<std::size_t>(index)]));
                         } else {
                             QToolTip::hideText();
                         }
                     });
    return chart;
}

} // namespace

frmStatistiche::frmStatistiche(AppState& app, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), app_(app), platform_(platform) {
    setWindowTitle(qtText(kStatisticsCaption));

    // One option per view. optStat_i carries its index to optStat_Click.
    auto* options = new QVBoxLayout;
    for (int i = 0; i < kStatViews; ++i) {
        auto* option = new QRadioButton(qtText(kStatViewCaptions[static_cast<std::size_t>(i)]));
        option->setObjectName(QStringLiteral("optStat_%1").arg(i));
        connect(option, &QRadioButton::clicked, this, [this, i] { optStat_Click(i); });
        options->addWidget(option);
        optStat_[static_cast<std::size_t>(i)] = option;
    }
    options->addStretch();
    cmdTxt_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView),
                              QStringLiteral("CSV"));
    cmdTxt_->setObjectName(QStringLiteral("cmdTxt"));
    cmdTxt_->setToolTip(qtText(kStatisticsFileToolTip));
    connect(cmdTxt_, &QPushButton::clicked, this, &frmStatistiche::cmdTxt_Click);
    options->addWidget(cmdTxt_);

    MSChart1_ = new QChartView;
    MSChart1_->setObjectName(QStringLiteral("MSChart1"));
    MSChart1_->setRenderHint(QPainter::Antialiasing);
    // Sizes follow the font's line height, so they scale with the desktop font.
    const int line = fontMetrics().height();
    MSChart1_->setMinimumSize(30 * line, 20 * line);
    MSChart1_->setFocusPolicy(Qt::NoFocus);

    frameContainer_ = new QFrame;
    frameContainer_->setObjectName(QStringLiteral("frameContainer"));
    auto* inner = new QHBoxLayout(frameContainer_);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(options);
    inner->addWidget(MSChart1_, 1);

    // The busy label is shown only while refreshStat recomputes, in place of the options and
    // chart.
    lbElaborazione_ = new QLabel(qtMessageText(kStatisticsBusyText));
    lbElaborazione_->setObjectName(QStringLiteral("lbElaborazione"));
    lbElaborazione_->setAlignment(Qt::AlignCenter);
    lbElaborazione_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbElaborazione_);
    layout->addWidget(frameContainer_, 1);
    // Large enough for the bars' labels across at the desktop's font; the
    // screen may take some of it back.
    resize(64 * line, 40 * line);
    centreOnScreen(*this);
}

void frmStatistiche::refreshStat() {
    // recomputing_ goes back to its old value on every way out of this function, so Escape works
    // again afterwards.
    const QScopedValueRollback recomputing(recomputing_, true);
    lbElaborazione_->show();
    frameContainer_->hide();
    {
        // Parents any file-write message to this window, only for the duration of this block.
        ScopedDialogParent messagesHere(platform_, this);
        app_.statistics =
            recomputeStatistics(app_.archivio, statisticsPath(app_.programFolder), platform_);
    }
    lbElaborazione_->hide();
    frameContainer_->show();
    // Always returns to the first statistic after a recompute, whatever was shown before.
    optStat_Click(0);
    optStat_[0]->setFocus();
}

void frmStatistiche::refreshFromState() {
    // Uses app_.statistics as they stand; it does not recompute.
    drawView(shown_);
}

void frmStatistiche::optStat_Click(int index) {
    // Out-of-range indices are ignored, because statView asserts the range.
    if (index < 0 || index >= kStatViews) {
        return;
    }
    showChosenOption(optStat_, index);
    drawView(index);
}

void frmStatistiche::drawView(int index) {
    // shown_ is set first, so refreshFromState redraws this view.
    shown_ = index;
    MSChart1_->hide();
    QChart* previous = MSChart1_->chart();
    const auto view = statView(app_.statistics, index);
    // Every view has at least ten categories, so tops is not empty here.
    const auto scale = axisScale(*std::max_element(view.tops.begin(), view.tops.end()));
    auto* chart = chartOf(view, scale, this);
    // labels_ points to the new chart's labels before the old chart is deleted, since deleting the
    // old chart also deletes its BarLabels.
    labels_ = new BarLabels(*chart, view, scale.top);
    MSChart1_->setChart(chart);
    // A screen reader cannot see the bars; the title says what they show.
    MSChart1_->setAccessibleName(chart->title());
    MSChart1_->viewport()->setAccessibleName(chart->title());
    // setChart gives the previous chart back to the caller, which must delete it.
    delete previous;
    MSChart1_->show();
}

std::vector<const QGraphicsSimpleTextItem*> frmStatistiche::barLabels() const {
    if (labels_ == nullptr) {
        return {};
    }
    // Returns an empty list until the first chart is drawn.
    return {labels_->items().begin(), labels_->items().end()};
}

void frmStatistiche::keyPressEvent(QKeyEvent* event) {
    // Escape with any modifier, or during a recompute, goes on to QWidget's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !recomputing_) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmStatistiche::cmdTxt_Click() {
    const auto path = statisticsPath(app_.programFolder);
    // The statistics file opens in the system's handler for it. If that fails, the path is shown
    // in the message.
    if (!platform_.openExternal(path)) {
        ScopedDialogParent messagesHere(platform_, this);
        platform_.message("Impossibile aprire il file delle statistiche:\r\n" + path,
                          kStatisticsCaption, Icon::Exclamation);
    }
}

} // namespace dvx
