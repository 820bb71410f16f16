/*
 * Shows the archive's draws as fixed-pitch list lines under column labels set at each field's
 * character column, and runs the update from the server. cmdUpdate_Click sets busy_, swaps the
 * list for the progress label and starts fetch_ into the window's temporary download; fetch
 * progress rewrites that label, and its end reaches downloadEnded. That either calls finishUpdate
 * at once or, while the window is disabled, leaves it to changeEvent through finishPending_.
 * finishUpdate runs updateInWorker, which reads the download into a copy of the archive and then
 * moves the copy and any new statistics into the app state, and afterwards refreshes the list, the
 * controls and the other modeless windows. busy_ holds off a double click, a second update,
 * refreshFromState and closing until that is done.
 */
#include "frmUpdate.h"

#include "AppState.h"
#include "ArchiveWindows.h"
#include "DrawList.h"
#include "LongWorkGuard.h"
#include "ModelessWindows.h"
#include "Platform.h"
#include "ProgramInfo.h"
#include "QtFormSetup.h"
#include "QtNetFetch.h"
#include "QtPlatform.h"
#include "QtProgressWorker.h"
#include "QtText.h"
#include "ServerAddress.h"
#include "StatViews.h"
#include "UpdateProgress.h"
#include "WindowContext.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace dvx {

namespace {

// The column labels over the list, each where its field starts in the
// lines below (the list uses a fixed-pitch font).
class ColumnLabels final : public QWidget {
public:
    // Makes one label per drawListColumns entry and keeps its character column; the minimum height
    // is one line of the font plus 2 pixels.
    ColumnLabels(const QFont& font, const QListWidget* list) : list_(list) {
        for (const auto& column : drawListColumns()) {
            auto* label = new QLabel(qtText(column.label), this);
            label->setFont(font);
            labels_.push_back({label, column.column});
        }
        setMinimumHeight(QFontMetrics(font).height() + 2);
    }

protected:
    // Placed again on each resize and on show, since the offset depends on the list's frame and
    // margins.
    void resizeEvent(QResizeEvent*) override { place(); }
    void showEvent(QShowEvent*) override { place(); }

private:
    void place() {
        // The x where the list's text starts: frame width plus left contents margin plus 2 pixels,
        // so column 0 sits over the first character of each line.
        const int offset = list_->frameWidth() + list_->contentsMargins().left() + 2;
        // Fixed-pitch glyphs are seldom a whole number of pixels wide: measure
        // the run of blanks before each field, not one blank times its column.
        const QFontMetricsF metrics(labels_.front().label->font());
        for (const auto& [label, column] : labels_) {
            // No layout manages these labels, so each is sized to its own text before it is moved
            // by hand.
            label->adjustSize();
            label->move(
                offset + qRound(metrics.horizontalAdvance(QString(column, QLatin1Char(' ')))), 0);
        }
    }

    // A label and the character column its field starts at in the list lines.
    struct Placed {
        QLabel* label;
        int column;
    };
    // Read only for the list's frame geometry.
    const QListWidget* list_;
    std::vector<Placed> labels_;
};

} // namespace

frmUpdate::frmUpdate(WindowContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), caption_(frmUpdateCaption(kProgramTitle)),
      url_(serverUrl(context.app.serverAddress, kArchivePath)),
      fetch_(new QtNetFetch(DownloadLimits{}, this)) {
    setWindowTitle(qtText(caption_));

    // One fixed-pitch font for the list, the column labels and the last-draw label, so the labels'
    // positions match the characters.
    const auto fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The order counts: layOut places the widgets built before it, ColumnLabels needs lst_, and
    // connectControls connects widgets that already exist.
    buildList(fixed);
    buildLabels(fixed);
    buildButtons();
    layOut(fixed);
    connectControls();

    // The width of one list line built from a sample draw in the fixed font, plus 80 pixels for
    // the frame, scroll bar and margins.
    const int width =
        QFontMetrics(fixed).horizontalAdvance(qtText(drawListLine(Estrazione{
            std::string(kDataLength, '0'), std::string(kOraLength, '0'), 99999, 0x3FF, 20}))) +
        80;
    resize(width, 560);
    // With busy_ still false this shows the list and hides the progress label.
    showControls();
    PopolaListView();
    centreOnScreen(*this);
}

void frmUpdate::buildList(const QFont& fixed) {
    lst_ = new QListWidget;
    lst_->setObjectName(QStringLiteral("lst"));
    lst_->setFont(fixed);
    lst_->setToolTip(qtText(kDrawListToolTip));
    lst_->setAccessibleName(QStringLiteral("Estrazioni"));
    // Every line has the same height in the fixed font, so the list need not measure each item.
    lst_->setUniformItemSizes(true);
}

void frmUpdate::buildLabels(const QFont& fixed) {
    // Takes the list's place while an update runs; showControls shows one of the two.
    lbElaborazione_ = new QLabel(qtMessageText(kUpdatingText));
    lbElaborazione_->setObjectName(QStringLiteral("lbElaborazione"));
    lbElaborazione_->setAlignment(Qt::AlignCenter);
    lbLast_ = new QLabel(qtText(kLastDrawInitialText));
    lbLast_->setObjectName(QStringLiteral("lbLast"));
    lbLast_->setFont(fixed);
    lbTotale_ = new QLabel(qtText(kTotalInitialText));
    lbTotale_->setObjectName(QStringLiteral("lbTotale"));
}

void frmUpdate::buildButtons() {
    // The leading "&" makes the caption's first letter the Alt mnemonic.
    cmdUpdate_ = new QPushButton(QStringLiteral("&") + qtText(kUpdateButtonCaption));
    cmdUpdate_->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate_->setToolTip(qtText(kUpdateButtonToolTip));
    cmdAnnulla_ = new QPushButton(QStringLiteral("A&nnulla"));
    cmdAnnulla_->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdAnnulla_->setToolTip(qtText(kCancelUpdateToolTip));
    cmdStatistiche_ = new QPushButton(QStringLiteral("&") + qtText(kStatisticsButtonCaption));
    cmdStatistiche_->setObjectName(QStringLiteral("cmdStatistiche"));
    cmdStatistiche_->setToolTip(qtText(kStatisticsButtonToolTip));
}

void frmUpdate::layOut(const QFont& fixed) {
    auto* lastFrame = new QGroupBox(QStringLiteral("Ultima Estrazione"));
    (new QVBoxLayout(lastFrame))->addWidget(lbLast_);
    auto* totals = new QHBoxLayout;
    totals->addWidget(lbTotale_);
    totals->addWidget(new QLabel(QStringLiteral(" Estrazioni Totali")));
    totals->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdUpdate_);
    buttons->addWidget(cmdAnnulla_);
    buttons->addStretch();
    buttons->addWidget(cmdStatistiche_);

    auto* layout = new QVBoxLayout(this);
    // The list and the progress label both stretch by 1; only one is visible at a time, and it
    // gets the spare height.
    layout->addWidget(new ColumnLabels(fixed, lst_));
    layout->addWidget(lst_, 1);
    layout->addWidget(lbElaborazione_, 1);
    layout->addWidget(lastFrame);
    layout->addLayout(totals);
    layout->addLayout(buttons);
}

void frmUpdate::connectControls() {
    // The clicked item is dropped: lst_DblClick works from the current row, just as Enter does.
    connect(lst_, &QListWidget::itemDoubleClicked, this, [this] { lst_DblClick(); });
    // Enter does what a double click does.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        // A widget shortcut: Enter acts on the list only while the list has the focus, so Enter on
        // a button still presses it.
        connect(new QShortcut(QKeySequence(key), lst_, nullptr, nullptr, Qt::WidgetShortcut),
                &QShortcut::activated, this, &frmUpdate::lst_DblClick);
    }
    connect(cmdUpdate_, &QPushButton::clicked, this, &frmUpdate::cmdUpdate_Click);
    connect(cmdAnnulla_, &QPushButton::clicked, this, &frmUpdate::cmdAnnulla_Click);
    connect(cmdStatistiche_, &QPushButton::clicked, this, &frmUpdate::cmdStatistiche_Click);

    // Escape stops a running update, or closes the idle window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (busy_) {
            cmdAnnulla_Click();
        } else {
            close();
        }
    });

    // Bytes received and total are turned into text with the locale's separators.
    connect(fetch_, &QtNetFetch::progress, this, [this](qint64 received, qint64 total) {
        lbElaborazione_->setText(
            qtMessageText(updateProgressText(received, total, localeSeparators())));
    });
    connect(fetch_, &QtNetFetch::finished, this, &frmUpdate::downloadEnded);
}

frmUpdate::~frmUpdate() = default;

void frmUpdate::showControls() {
    // The list and the progress label are shown in turn, never together.
    const auto controls = updateControls(busy_);
    cmdUpdate_->setEnabled(controls.updateEnabled);
    cmdAnnulla_->setVisible(controls.cancelVisible);
    lst_->setVisible(controls.listVisible);
    lbElaborazione_->setVisible(!controls.listVisible);
}

void frmUpdate::PopolaListView() {
    // list_ is kept so that lst_DblClick can map a row back to its archive record.
    list_ = dvx::PopolaListView(context_.app.archivio);
    // Updates are off while clearing and filling, so the list repaints once.
    lst_->setUpdatesEnabled(false);
    lst_->clear();
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(list_.lines.size()));
    for (const auto& line : list_.lines) {
        lines << qtText(line);
    }
    lst_->addItems(lines);
    lst_->setUpdatesEnabled(true);
    // When there is no last draw, no row is selected, and the last-draw and total labels keep
    // their texts.
    if (list_.lastDraw) {
        lst_->setCurrentRow(0);
        lbLast_->setText(qtText(*list_.lastDraw));
        lbTotale_->setText(qtText(*list_.total));
    }
}

void frmUpdate::refreshFromState() {
    // Compares freshly built lines with those shown and refills only on a difference. While busy
    // it never refills, since finishUpdate does that itself.
    if (busy_ || dvx::PopolaListView(context_.app.archivio).lines == list_.lines) {
        return; // keeps the user's place in the list
    }
    PopolaListView();
}

void frmUpdate::lst_DblClick() {
    // Nothing happens when the current row names no draw, or while an update runs.
    const auto record = drawOfListLine(list_, lst_->currentRow());
    if (!record || busy_) {
        return;
    }
    const Estrazione& draw = context_.app.archivio[*record];
    {
        // The message is shown, parented to this window, before the draw becomes the winning
        // column and the other windows are told of the change.
        ScopedDialogParent messagesHere(context_.platform, this);
        context_.platform.message(winningColumnMessage(draw), caption_, Icon::Information);
    }
    setWinningColumn(context_.app.winning, draw);
    context_.modeless.refreshAll(StateChange::WinningColumn);
}

void frmUpdate::cmdUpdate_Click() {
    if (busy_) {
        return;
    }
    // busy_ is set before the fetch starts, and any flag left from an earlier run is cleared.
    busy_ = true;
    finishPending_ = false;
    lbElaborazione_->setText(qtMessageText(kUpdatingText));
    showControls();
    setCursor(Qt::BusyCursor);
    // Focus moves to cmdAnnulla_ so the keyboard reaches the cancel at once.
    cmdAnnulla_->setFocus();
    fetch_->start(url_, download_.path());
}

void frmUpdate::cmdAnnulla_Click() {
    if (busy_) {
        // Ignored when idle; a running fetch is asked to stop.
        fetch_->cancel();
    }
}

void frmUpdate::downloadEnded() {
    // While long work elsewhere keeps the window disabled, the archive is not replaced. busy_
    // stays true, so update, double click, refresh and close remain refused until changeEvent
    // finishes the update.
    if (!isEnabled()) {
        finishPending_ = true;
        return;
    }
    finishUpdate();
}

void frmUpdate::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only the change to enabled with an update pending. The flag is cleared first, so
    // finishUpdate runs once per download.
    if (event->type() == QEvent::EnabledChange && isEnabled() && finishPending_) {
        finishPending_ = false;
        finishUpdate();
    }
}

void frmUpdate::finishUpdate() {
    auto& app = context_.app;
    // Everything the update needs: the address, the downloaded file, the archive's path in the
    // program folder, the caption and the program title.
    const UpdateRequest request{url_, download_.path(), archivePath(app.programFolder), caption_,
                                std::string(kProgramTitle)};
    UpdateOutcome outcome;
    {
        // Messages asked for during the worker's run are parented to this window.
        ScopedDialogParent messagesHere(context_.platform, this);
        outcome = updateInWorker(request);
    }
    // The list is refilled only when the outcome changed the archive.
    if (archiveChanged(outcome)) {
        PopolaListView();
    }
    // Cleared only after the new archive is in place; the progress text is reset for the next run.
    busy_ = false;
    unsetCursor();
    lbElaborazione_->setText(qtMessageText(kUpdatingText));
    showControls();
    cmdUpdate_->setFocus();
    // The statistics window and the archive check show the new draws.
    context_.modeless.refreshAll(StateChange::Archive);
    // Emitted last, once the list, the controls and the other windows show the result.
    emit updateFinished(outcome);
}

UpdateOutcome frmUpdate::updateInWorker(const UpdateRequest& request) {
    auto& app = context_.app;
    // Nothing else may change the archive until the worker's copy takes
    // its place.
    const LongWorkGuard guard(this);
    // The worker edits this copy, and app.archivio stays untouched until the run ends. When it
    // throws, the exception is rethrown before the move, so the archive and statistics stay as
    // they were.
    Archivio archive = app.archivio;
    std::optional<StatisticsFigures> statistics;
    UpdateOutcome outcome = UpdateOutcome::Cancelled;
    std::exception_ptr failure;
    const std::string statisticsFile = statisticsPath(app.programFolder);
    QtProgressWorker worker(context_.platform, {});
    // The download result is captured by value when the worker is set up; the worker gets its own
    // Platform reference for questions and messages.
    worker.runAndWait([&, download = fetch_->result()](ProgressChannel&, Platform& platform) {
        try {
            outcome = dvx::finishUpdate(archive, request, download, platform);
            // A cancelled update leaves the statistics as they were.
            if (outcome != UpdateOutcome::Cancelled) {
                statistics = recomputeStatistics(archive, statisticsFile, platform);
            }
        } catch (...) {
            // An exception cannot leave the worker's thread: it is kept here and rethrown on this
            // thread once runAndWait returns.
            failure = std::current_exception();
        }
    });
    if (failure) {
        std::rethrow_exception(failure);
    }
    // The copy replaces the archive whatever the outcome.
    app.archivio = std::move(archive);
    if (statistics) {
        app.statistics = std::move(*statistics);
    }
    return outcome;
}

void frmUpdate::cmdStatistiche_Click() {
    openStatistiche(context_);
}

void frmUpdate::closeEvent(QCloseEvent* event) {
    // Closing is refused while an update runs; ignoring the event keeps the window open after the
    // message.
    if (busy_) {
        ScopedDialogParent messagesHere(context_.platform, this);
        context_.platform.message(kBusyClosingText, caption_, Icon::Information);
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace dvx
