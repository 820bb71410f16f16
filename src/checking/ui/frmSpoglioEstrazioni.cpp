#include "frmSpoglioEstrazioni.h"

#include "AppState.h"
#include "BusyGuard.h"
#include "CheckCsv.h"
#include "CheckGrid.h"
#include "CheckGridModel.h"
#include "CheckReadiness.h"
#include "DrawChoice.h"
#include "ErrorCodes.h"
#include "GridFilter.h"
#include "LongWorkGuard.h"
#include "NoSystemNote.h"
#include "Platform.h"
#include "QtFormSetup.h"
#include "QtPlatform.h"
#include "QtProgressWorker.h"
#include "QtText.h"
#include "SpokenNames.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <QtMath>

#include <array>
#include <cmath>

namespace dvx {

namespace {

constexpr std::string_view kForm = " of Form frmSpoglioEstrazioni";
constexpr int kFitTwips = 230;     // added to the widest text of a column
constexpr int kRangeListRows = 20; // draws shown at once in DAL's and AL's popups

// A filter list as wide as its widest entry, given rather than measured:
// measuring every entry of lists of thousands (the draws' numbers, dates and
// Concorso) is what made switching the filters on slow.
class FilterList final : public QComboBox {
public:
    FilterList(int contentWidth, QWidget* parent) : QComboBox(parent), contentWidth_(contentWidth) {
        // No policy that measures the entries.
        setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }

    // As a list fitted to its entries measures itself, from its widest one.
    QSize sizeHint() const override {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        const QSize contents(contentWidth_,
                             std::max(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    int contentWidth_;
};

// The width of each byte of a text in font: a sum over a text's bytes is at
// least its drawn width (the bytes of a character beyond ASCII each count
// as the widest character).
std::array<int, 256> byteWidths(const QFontMetrics& font) {
    std::array<int, 256> widths{};
    for (int b = 0; b < 256; ++b) {
        widths[static_cast<std::size_t>(b)] =
            b < 128 ? font.horizontalAdvance(QChar(b)) : font.maxWidth();
    }
    return widths;
}

QStringList entriesOf(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const auto& text : texts) {
        list.append(qtText(text));
    }
    return list;
}

} // namespace

frmSpoglioEstrazioni::frmSpoglioEstrazioni(AppState& app, Platform& platform, QWidget* parent)
    : QDialog(parent), app_(app), platform_(platform) {
    setObjectName(QStringLiteral("frmSpoglioEstrazioni"));
    setWindowTitle(qtText(kSpoglioEstrazioniCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    draws_ = new QStringListModel(this);
    const auto [dal, dalLabel] = makeRangeList("cmbDal", "&DAL");
    const auto [al, alLabel] = makeRangeList("cmbAl", "&AL");
    cmbDal_ = dal;
    cmbAl_ = al;
    buildCommands();
    buildGrid();
    layOut(dalLabel, alLabel);
    connectControls();

    showResult({});
    // Room for a check's columns at the desktop's font; the screen may take
    // some of it back.
    const int line = fontMetrics().height();
    resize(68 * line, 35 * line);
    centreOnScreen(*this);
    populateCmbEstrazioni();
    systemChanged();
}

std::pair<QComboBox*, QLabel*> frmSpoglioEstrazioni::makeRangeList(const char* name,
                                                                   const char* caption) {
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setModel(draws_);
    // Sized by a typical entry, not by measuring every draw of the archive.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(20);
    // Editable, so that a draw is reached by typing its number or date;
    // an editable list's popup also keeps to a bounded number of rows,
    // where some styles give a fixed one the whole screen's height.
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setMaxVisibleItems(kRangeListRows);
    auto* completer = new QCompleter(draws_, list);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setMaxVisibleItems(kRangeListRows);
    list->setCompleter(completer);
    connect(list->lineEdit(), &QLineEdit::editingFinished, this,
            [this, list] { takeTypedDraw(list); });
    // The field's focus proxy, so the list is told of the focus.
    list->installEventFilter(this);
    auto* label = new QLabel(QString::fromLatin1(caption), this);
    label->setBuddy(list);
    // The label names the list; its field is what a screen reader meets.
    list->lineEdit()->setAccessibleName(spokenText(label->text()));
    return {list, label};
}

void frmSpoglioEstrazioni::buildCommands() {
    cmdSpoglioEstrazioni_ = new QPushButton(QStringLiteral("&Spoglio"), this);
    cmdSpoglioEstrazioni_->setObjectName(QStringLiteral("cmdSpoglioEstrazioni"));
    chkFiltri_ = new QCheckBox(qtText(kFiltriCaption), this);
    chkFiltri_->setObjectName(QStringLiteral("chkFiltri"));
    cmdCSV_ = new QPushButton(qtText(kExportCsvCaption), this);
    cmdCSV_->setObjectName(QStringLiteral("cmdCSV"));
    lbElaborazione_ = new QLabel(
        qtText(kElaborazioneText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    lbElaborazione_->setObjectName(QStringLiteral("lbElaborazione"));
    lbElaborazione_->setVisible(false);
    prgSpoglio_ = new QProgressBar(this);
    prgSpoglio_->setObjectName(QStringLiteral("prgSpoglio"));
    prgSpoglio_->setRange(0, 100);
    prgSpoglio_->setVisible(false);
    lblSistema_ = makeNoSystemNote(this);
}

void frmSpoglioEstrazioni::buildGrid() {
    grid_ = new CheckGridModel(this);
    flexGrid_ = new QTableView(this);
    flexGrid_->setObjectName(QStringLiteral("flexGrid"));
    flexGrid_->setAccessibleName(QStringLiteral("Esito dello spoglio"));
    flexGrid_->setModel(grid_);
    flexGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexGrid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexGrid_->setWordWrap(false);
    // Tab leaves the grid for the next control; the arrows move in it.
    flexGrid_->setTabKeyNavigation(false);
    flexGrid_->verticalHeader()->setVisible(false);
    flexGrid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    flexGrid_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    flexGrid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    flexGrid_->horizontalHeader()->setHighlightSections(false);
}

void frmSpoglioEstrazioni::layOut(QLabel* dalLabel, QLabel* alLabel) {
    auto* top = new QHBoxLayout;
    top->addWidget(dalLabel);
    top->addWidget(cmbDal_);
    top->addSpacing(12);
    top->addWidget(alLabel);
    top->addWidget(cmbAl_);
    top->addSpacing(12);
    top->addWidget(cmdSpoglioEstrazioni_);
    top->addWidget(chkFiltri_);
    top->addStretch(1);
    top->addWidget(cmdCSV_);
    // The progress on a line of its own: shown during a check, it takes
    // height from the grid instead of widening the window.
    auto* progress = new QHBoxLayout;
    progress->addWidget(lbElaborazione_);
    progress->addWidget(prgSpoglio_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(progress);
    layout->addWidget(lblSistema_);
    layout->addWidget(flexGrid_, 1);
}

void frmSpoglioEstrazioni::connectControls() {
    connect(cmdSpoglioEstrazioni_, &QPushButton::clicked, this,
            &frmSpoglioEstrazioni::cmdSpoglioEstrazioni_Click);
    connect(chkFiltri_, &QCheckBox::clicked, this, &frmSpoglioEstrazioni::chkFiltri_Click);
    connect(cmdCSV_, &QPushButton::clicked, this, &frmSpoglioEstrazioni::cmdCSV_Click);
    auto* header = flexGrid_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { placeFilterLists(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { placeFilterLists(); });
    connect(flexGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { placeFilterLists(); });
}

frmSpoglioEstrazioni::~frmSpoglioEstrazioni() {
    // They signal while the base window deletes them (a line edit losing the
    // focus ends its editing): no filter lists to place, no draw to take then.
    flexGrid_->horizontalHeader()->disconnect(this);
    flexGrid_->horizontalScrollBar()->disconnect(this);
    for (auto* list : {cmbDal_, cmbAl_}) {
        list->lineEdit()->disconnect(this);
    }
}

void frmSpoglioEstrazioni::showError(std::string_view procedure, const std::exception& error) {
    const ScopedDialogParent messagesHere(platform_, this);
    // What a handler can meet here is a lack of memory for a very large
    // result; anything else is reported under the same procedure.
    const auto classic = dynamic_cast<const std::bad_alloc*>(&error) != nullptr
                             ? classicError(kErrOutOfMemory)
                             : ClassicError{kErrInvalidCall, error.what()};
    platform_.message(errorMessage(classic, std::string(procedure) + std::string(kForm)));
}

void frmSpoglioEstrazioni::archiveChanged() {
    if (!working_) {
        populateCmbEstrazioni();
    }
}

void frmSpoglioEstrazioni::systemChanged() {
    const bool ready = canCheck(app_.system);
    lblSistema_->setVisible(!ready);
    cmdSpoglioEstrazioni_->setEnabled(ready && !working_);
}

void frmSpoglioEstrazioni::takeTypedDraw(QComboBox* list) {
    const QString typed = list->currentText();
    const int chosen = list->currentIndex();
    if (chosen >= 0 && typed == list->itemText(chosen)) {
        return;
    }
    // A row picked in the completer's list is taken by the completer itself.
    const auto* popup = list->completer()->popup();
    if (popup->isVisible() && popup->currentIndex().isValid()) {
        return;
    }
    const auto record = drawNamedBy(app_.archivio, typed.toStdString());
    if (record && *record <= list->count()) {
        list->setCurrentIndex(*record - 1);
    } else {
        list->setEditText(chosen >= 0 ? list->itemText(chosen) : QString());
    }
}

void frmSpoglioEstrazioni::populateCmbEstrazioni() {
    try {
        for (auto* list : {cmbDal_, cmbAl_}) {
            list->setEnabled(false);
        }
        draws_->setStringList({});
        QStringList entries;
        const int upper = app_.archivio.upperBound();
        entries.reserve(upper);
        for (int k = 1; k <= upper; ++k) {
            entries.append(qtText(rangeListEntry(app_.archivio[k])));
        }
        draws_->setStringList(entries);
        cmbDal_->setCurrentIndex(entries.isEmpty() ? -1 : 0);
        cmbAl_->setCurrentIndex(static_cast<int>(entries.size()) - 1);
    } catch (const std::exception& error) {
        showError("populateCmbEstrazioni", error);
    }
    for (auto* list : {cmbDal_, cmbAl_}) {
        list->setEnabled(true);
    }
}

void frmSpoglioEstrazioni::cmdSpoglioEstrazioni_Click() {
    if (working_ || !canCheck(app_.system)) {
        return;
    }
    try {
        if (filtering_) {
            filtersOff();
        }
        runArchiveCheck();
    } catch (const std::exception& error) {
        showError("cmdSpoglioEstrazioni_Click", error);
    }
}

void frmSpoglioEstrazioni::setWorking(bool working) {
    working_ = working;
    for (QWidget* control : std::initializer_list<QWidget*>{cmdSpoglioEstrazioni_, chkFiltri_,
                                                            cmdCSV_, cmbDal_, cmbAl_}) {
        control->setEnabled(!working);
    }
    lbElaborazione_->setVisible(working);
    prgSpoglio_->setVisible(working);
    prgSpoglio_->setValue(0);
    platform_.setBusy(working);
    systemChanged();
}

void frmSpoglioEstrazioni::runArchiveCheck() {
    std::vector<ArchiveCheckRow> rows;
    showResult({});
    // The check runs in a worker over copies of the system and the archive;
    // meanwhile no other window may change them, so the result shown
    // matches what they hold.
    const LongWorkGuard guard(this);
    setWorking(true);
    try {
        if (cmbDal_->currentIndex() >= 0) {
            rows = checkInWorker(cmbDal_->currentIndex() + 1, cmbAl_->currentIndex() + 1);
        }
    } catch (const std::exception& error) {
        setWorking(false);
        showError("SpoglioArchivioEstrazioni", error);
        return;
    }
    setWorking(false);
    showResult(std::move(rows));
    // The keys go on in the result; the CSV button is the control before it.
    flexGrid_->setFocus(Qt::OtherFocusReason);
}

std::vector<ArchiveCheckRow> frmSpoglioEstrazioni::checkInWorker(int first, int last) {
    std::vector<ArchiveCheckRow> rows;
    std::exception_ptr failure;
    QtProgressWorker worker(platform_, ProgressView{nullptr, prgSpoglio_, nullptr});
    worker.runAndWait([system = app_.system, archive = app_.archivio, first, last, &rows,
                       &failure](ProgressChannel& progress, Platform&) {
        try {
            rows = SpoglioArchivioEstrazioni(system, archive, first, last, progress);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    if (failure) {
        std::rethrow_exception(failure);
    }
    return rows;
}

void frmSpoglioEstrazioni::showResult(std::vector<ArchiveCheckRow> rows) {
    rows_ = std::move(rows);
    grid_->setTexts(gridTexts(rows_));
    fitColumnWidths();
}

void frmSpoglioEstrazioni::fitColumnWidths() {
    const auto widest = widestCells(grid_->texts());
    const auto header = archiveCheckHeader();
    const int extra = static_cast<int>(std::lround(kFitTwips * logicalDpiX() / 1440.0));
    const QFontMetrics cells(flexGrid_->font());
    auto headerFont = flexGrid_->horizontalHeader()->font();
    headerFont.setBold(true); // some styles draw the header bold
    const QFontMetrics heads(headerFont);
    for (int c = 0; c < kGridColumns; ++c) {
        const auto at = static_cast<std::size_t>(c);
        const int width = std::max(cells.horizontalAdvance(qtText(widest[at])),
                                   heads.horizontalAdvance(qtText(header[at]))) +
                          extra;
        // With the filters on, a column is also wide enough for its list's widest choice.
        const int list = at < cmbFilter_.size() ? cmbFilter_[at]->sizeHint().width() : 0;
        flexGrid_->setColumnWidth(c, std::max(width, list));
    }
}

void frmSpoglioEstrazioni::chkFiltri_Click() {
    try {
        if (filtering_) {
            filtersOff();
        } else {
            filtersOn();
        }
    } catch (const std::exception& error) {
        showError("chkFiltri_Click", error);
    }
}

void frmSpoglioEstrazioni::filtersOn() {
    const BusyGuard busy(platform_);
    filtering_ = true;
    auto* header = flexGrid_->horizontalHeader();
    // The lists take the lower half of a header twice as tall, so the
    // column names stay readable above them.
    header->setMinimumHeight(2 * header->sizeHint().height());
    filterIndex_ = indexGridFilters(grid_->texts());
    const auto widest = widestChoices(filterIndex_, byteWidths(QFontMetrics(header->font())));
    for (int c = 0; c < kGridColumns; ++c) {
        const auto at = static_cast<std::size_t>(c);
        auto* list = new FilterList(widest[at], header->viewport());
        list->setObjectName(QStringLiteral("cmbFilter_%1").arg(c));
        list->setModel(new QStringListModel(entriesOf(filterIndex_.choices[at]), list));
        // Every entry one line high: the popup lays out thousands at once.
        if (auto* entries = qobject_cast<QListView*>(list->view())) {
            entries->setUniformItemSizes(true);
        }
        list->setCurrentIndex(0);
        list->setToolTip(qtText(archiveCheckHeader()[at]));
        connect(list, &QComboBox::activated, this,
                [this, c](int entry) { cmbFilter_Click(c, entry); });
        cmbFilter_.push_back(list);
    }
    showRows(std::nullopt);
    fitColumnWidths();
    placeFilterLists();
    for (auto* list : cmbFilter_) {
        list->show();
    }
    chkFiltri_->setChecked(true);
}

void frmSpoglioEstrazioni::filtersOff() {
    const BusyGuard busy(platform_);
    for (auto* list : cmbFilter_) {
        delete list;
    }
    cmbFilter_.clear();
    filterIndex_ = {};
    flexGrid_->horizontalHeader()->setMinimumHeight(0);
    fitColumnWidths();
    showRows(std::nullopt);
    filtering_ = false;
    chkFiltri_->setChecked(false);
}

void frmSpoglioEstrazioni::cmbFilter_Click(int /*column*/, int /*entry*/) {
    const BusyGuard busy(platform_);
    FilterEntries chosen{};
    for (std::size_t c = 0; c < cmbFilter_.size(); ++c) {
        chosen[c] = static_cast<std::uint32_t>(std::max(cmbFilter_[c]->currentIndex(), 0));
    }
    showRows(rowsPassingFilters(filterIndex_, chosen));
}

void frmSpoglioEstrazioni::showRows(std::optional<std::vector<std::int32_t>> rows) {
    const QModelIndex current = flexGrid_->currentIndex();
    const std::int32_t currentRow = current.isValid() ? grid_->textRowOf(current.row()) : -1;
    if (rows) {
        grid_->showRows(std::move(*rows));
    } else {
        grid_->showAllRows();
    }
    if (const int row = grid_->rowShowing(currentRow); row >= 0) {
        flexGrid_->setCurrentIndex(grid_->index(row, current.column()));
    }
}

void frmSpoglioEstrazioni::placeFilterLists() {
    if (cmbFilter_.empty()) {
        return;
    }
    const auto* header = flexGrid_->horizontalHeader();
    const int height = header->height() / 2;
    for (int c = 0; c < static_cast<int>(cmbFilter_.size()); ++c) {
        cmbFilter_[static_cast<std::size_t>(c)]->setGeometry(header->sectionViewportPosition(c),
                                                             header->height() - height,
                                                             header->sectionSize(c), height);
    }
}

void frmSpoglioEstrazioni::cmdCSV_Click() {
    const ScopedDialogParent messagesHere(platform_, this);
    try {
        exportTocsv(rows_, app_.programFolder, app_.system.fileName, platform_);
    } catch (const std::exception& error) {
        showError("exportTocsv", error);
    }
}

bool frmSpoglioEstrazioni::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (auto* list : {cmbDal_, cmbAl_}) {
            if (list == watched) {
                // After the click that gave the focus has placed the cursor.
                auto* field = list->lineEdit();
                QTimer::singleShot(0, field, [field] { field->selectAll(); });
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSpoglioEstrazioni::closeEvent(QCloseEvent* event) {
    if (working_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace dvx
