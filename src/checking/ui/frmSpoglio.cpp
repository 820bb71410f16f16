/*
 * Builds and runs the single-check dialog: two-digit fields for the winning column, a scrolling
 * panel with one list of winning system columns per prize category, captions for the highest and
 * lowest score, and a table of exact odds per score. Field edits go through the event filter into
 * the shared app_.winning. The Spoglio button sorts and validates the fields, scores app_.system
 * against them and fills each category's model and count. The Probabilità button fills the odds
 * table and each category's expected-wins label. When the system or winning column changes
 * elsewhere, systemChanged or winningColumnChanged must be called; the constructor calls both
 * once.
 */
#include "frmSpoglio.h"

#include "AppState.h"
#include "BusyGuard.h"
#include "CheckReadiness.h"
#include "Format.h"
#include "LongWorkGuard.h"
#include "NoSystemNote.h"
#include "Platform.h"
#include "QtFormSetup.h"
#include "QtPlatform.h"
#include "QtProgress.h"
#include "QtText.h"
#include "SpokenNames.h"
#include "SystemOdds.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dvx {

namespace {

// Two digits; an empty position shows "_".
constexpr const char* kFieldMask = "00;_";

} // namespace

// One category's winning columns, "c.17", made on demand: the largest list
// of a full system holds 14400 rows.
class WinningRowsModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // One reset replaces the whole list, so the view asks again only for the rows it displays.
    void setRows(std::vector<std::int32_t> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    // Each visible row's text is built on request from its stored index, and rows past the end
    // give an empty variant.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        return qtText(columnRowText(rows_[static_cast<std::size_t>(index.row())]));
    }

private:
    // Indices of system columns as the check returned them for one category, turned into text by
    // columnRowText.
    std::vector<std::int32_t> rows_;
};

frmSpoglio::frmSpoglio(AppState& app, Platform& platform, QWidget* parent)
    : QDialog(parent), app_(app), platform_(platform) {
    setObjectName(QStringLiteral("frmSpoglio"));
    setWindowTitle(qtText(kSpoglioCaption));
    // Removes the context help button from the title bar.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    // The note always stays in the layout; systemChanged shows or hides it.
    lblSistema_ = makeNoSystemNote(this);
    layout->addWidget(lblSistema_);
    layout->addWidget(buildFields());
    // The lists scroll where the screen is too small for all sixteen.
    auto* categories = new QScrollArea(this);
    categories->setObjectName(QStringLiteral("categories"));
    categories->setAccessibleName(QStringLiteral("Colonne vincenti per categoria"));
    categories->setFrameShape(QFrame::NoFrame);
    categories->setWidgetResizable(true);
    categories->setWidget(buildCategories());
    // Stretch factor 1 gives any extra height to the category lists rather than to the fields or
    // the odds.
    layout->addWidget(categories, 1);
    labMaxPunti_ = new QLabel(qtText(kMaxPuntiCaption), this);
    labMaxPunti_->setObjectName(QStringLiteral("labMaxPunti"));
    labMinPunti_ = new QLabel(qtText(kMinPuntiCaption), this);
    labMinPunti_->setObjectName(QStringLiteral("labMinPunti"));
    for (auto* label : {labMaxPunti_, labMinPunti_}) {
        auto font = label->font();
        font.setBold(true);
        label->setFont(font);
        layout->addWidget(label);
    }
    layout->addWidget(buildOdds());

    // Fills the fields from app_.winning and sets the note and buttons before adjustSize, so the
    // size is measured with the note as it will show.
    winningColumnChanged();
    systemChanged();
    // Suppose the panel wants 900 px and the scroll area has 800 px: the resize below grows the
    // window by 900 + 2 - 800 = 102 px, and expandedTo stops a negative gap from shrinking it.
    adjustSize();
    // Open with every list in view, where the screen allows.
    resize(size() + (categories->widget()->sizeHint() + QSize(2, 2) - categories->size())
                        .expandedTo(QSize(0, 0)));
    // Centred after the resize, so the final size is the one placed.
    centreOnScreen(*this);
    meSpoglio_[0]->setFocus();
}

QWidget* frmSpoglio::buildFields() {
    auto* frame = new QGroupBox(qtText(kColonnaVincenteCaption), this);
    frame->setObjectName(QStringLiteral("lblColonnaVincente"));
    auto* row = new QHBoxLayout(frame);
    // Each field is as wide as three zero digits plus 14 px, which leaves room around the
    // two-digit mask.
    const int width = QFontMetrics(font()).horizontalAdvance(QStringLiteral("000")) + 14;
    for (int k = 0; k < kSpoglioFields; ++k) {
        auto* field = new QLineEdit(frame);
        field->setObjectName(QStringLiteral("meSpoglio_%1").arg(k));
        // Both digits of the mask are optional, so a field may hold two digits, one digit or none.
        field->setInputMask(QString::fromLatin1(kFieldMask));
        field->setFixedWidth(width);
        field->setAlignment(Qt::AlignCenter);
        // The dialog filters each field's events to select on entry, store on leaving and move on
        // with Enter.
        field->installEventFilter(this);
        meSpoglio_[static_cast<std::size_t>(k)] = field;
        // The Numerone field is set apart by a gap and a buddy label, so the label's mnemonic
        // focuses that field.
        if (k == kNumeroneField) {
            auto* label = new QLabel(qtText(kNumeroneLabel), frame);
            label->setObjectName(QStringLiteral("lblNumerone"));
            label->setBuddy(field);
            row->addSpacing(12);
            row->addWidget(label);
        }
        row->addWidget(field);
    }
    row->addSpacing(16);
    cmdSpoglio_ = new QPushButton(QStringLiteral("&Spoglio"), frame);
    cmdSpoglio_->setObjectName(QStringLiteral("cmdSpoglio"));
    cmdCancella_ = new QPushButton(QStringLiteral("&Cancella"), frame);
    cmdCancella_->setObjectName(QStringLiteral("cmdCancella"));
    row->addWidget(cmdSpoglio_);
    row->addWidget(cmdCancella_);
    // The stretch keeps the fields and buttons packed to the left.
    row->addStretch(1);
    connect(cmdSpoglio_, &QPushButton::clicked, this, &frmSpoglio::cmdSpoglio_Click);
    connect(cmdCancella_, &QPushButton::clicked, this, &frmSpoglio::cmdCancella_Click);
    return frame;
}

// Two rows of eight: the categories without the Numerone above, with it below.
QWidget* frmSpoglio::buildCategories() {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    auto bold = font();
    bold.setBold(true);
    // Every list is as wide as a six-digit sample entry plus 36 px, so all lists have the same
    // width whatever they hold.
    const int listWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("c.184756")) + 36;
    for (int index = 0; index < kCategoryCount; ++index) {
        const auto i = static_cast<std::size_t>(index);
        auto* label = new QLabel(qtText(kSingleCheckLabels[i]), panel);
        label->setObjectName(QStringLiteral("lblCategoria_%1").arg(index));
        label->setFont(bold);
        // Starts at zero; cmdSpoglio_Click sets it to the size of the category's list.
        labVincite_[i] = new QLabel(QStringLiteral("0"), panel);
        labVincite_[i]->setObjectName(QStringLiteral("labVincite_%1").arg(index));
        labVincite_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The dialog owns each category's model, which is separate from its view.
        rows_[i] = new WinningRowsModel(this);
        listVin_[i] = new QListView(panel);
        listVin_[i]->setObjectName(QStringLiteral("listVin_%1").arg(index));
        // The list is read with its category.
        listVin_[i]->setAccessibleName(label->text());
        listVin_[i]->setModel(rows_[i]);
        // Uniform item sizes spare the view from measuring each of thousands of rows.
        listVin_[i]->setUniformItemSizes(true);
        listVin_[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        listVin_[i]->setMinimumWidth(listWidth);
        listVin_[i]->setMinimumHeight(110);
        labAttese_[i] = new QLabel(panel);
        labAttese_[i]->setObjectName(QStringLiteral("labAttese_%1").arg(index));
        labAttese_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        labAttese_[i]->setToolTip(QStringLiteral("Colonne vincenti attese per estrazione"));

        auto* head = new QHBoxLayout;
        head->addWidget(label);
        head->addStretch(1);
        head->addWidget(labVincite_[i]);
        auto* box = new QVBoxLayout;
        box->setSpacing(2);
        box->addLayout(head);
        box->addWidget(listVin_[i], 1);
        box->addWidget(labAttese_[i]);
        // index % 2 picks the row and index / 2 the column, so index 5 goes to row 1, column 2.
        grid->addLayout(box, index % 2, index / 2);
    }
    return panel;
}

// One row of shares per score, highest and lowest, beside the button and
// the chance of a winning column.
QWidget* frmSpoglio::buildOdds() {
    auto* frame = new QGroupBox(qtText(kProbabilitaCaption), this);
    frame->setObjectName(QStringLiteral("frameProbabilita"));
    cmdProbabilita_ = new QPushButton(QStringLiteral("&Probabilità"), frame);
    cmdProbabilita_->setObjectName(QStringLiteral("cmdProbabilita"));
    cmdProbabilita_->setToolTip(
        QStringLiteral("Calcola le probabilità esatte del sistema su tutte le 184756 "
                       "estrazioni possibili"));
    labAlmenoUna_ = new QLabel(qtText(kAlmenoUnaCaption), frame);
    labAlmenoUna_->setObjectName(QStringLiteral("labAlmenoUna"));
    // The minimum width fits the caption with the widest percentage, so the label keeps its width
    // once the odds arrive.
    labAlmenoUna_->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(
                                       qtText(kAlmenoUnaCaption) + QStringLiteral(" 100,0000%")) +
                                   8);

    // Two rows, highest score and lowest score, and one column per score from 0 to kMaxPoints.
    grdProbabilita_ = new QTableWidget(2, kMaxPoints + 1, frame);
    grdProbabilita_->setObjectName(QStringLiteral("grdProbabilita"));
    grdProbabilita_->setAccessibleName(qtText(kProbabilitaCaption));
    grdProbabilita_->setVerticalHeaderLabels({QStringLiteral("Massimo"), QStringLiteral("Minimo")});
    // Columns run from the highest score down: column kMaxPoints - p holds score p, so score
    // kMaxPoints is column 0 and score 0 is the last column.
    for (int p = kMaxPoints; p >= 0; --p) {
        grdProbabilita_->setHorizontalHeaderItem(
            kMaxPoints - p, new QTableWidgetItem(QStringLiteral("Punti %1").arg(p)));
    }
    grdProbabilita_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of moving between cells.
    grdProbabilita_->setTabKeyNavigation(false);
    // Every score's column in view where the window is wide enough, else
    // the table scrolls sideways.
    grdProbabilita_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    grdProbabilita_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sections stretch to fill the width, but never narrower than a full percentage, "100,0000%",
    // plus 14 px.
    grdProbabilita_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    const int cellWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("100,0000%")) + 14;
    grdProbabilita_->horizontalHeader()->setMinimumSectionSize(cellWidth);
    grdProbabilita_->setToolTip(QStringLiteral(
        "Quota delle estrazioni possibili in cui il punteggio più alto (più basso) del sistema "
        "è quello della colonna"));
    // Rows are sized before the fixed height below adds up their heights.
    grdProbabilita_->resizeRowsToContents();
    // Exactly the header, the two rows and room for a sideways scroll bar:
    // the rows never scroll.
    grdProbabilita_->setFixedHeight(grdProbabilita_->horizontalHeader()->sizeHint().height() +
                                    grdProbabilita_->rowHeight(0) + grdProbabilita_->rowHeight(1) +
                                    grdProbabilita_->horizontalScrollBar()->sizeHint().height() +
                                    2 * grdProbabilita_->frameWidth());

    auto* top = new QHBoxLayout;
    top->addWidget(cmdProbabilita_);
    top->addSpacing(12);
    top->addWidget(labAlmenoUna_);
    top->addStretch(1);
    auto* box = new QVBoxLayout(frame);
    box->addLayout(top);
    box->addWidget(grdProbabilita_);
    connect(cmdProbabilita_, &QPushButton::clicked, this, &frmSpoglio::cmdProbabilita_Click);
    // Called again in cmdProbabilita_Click, once the cells hold items.
    nameCellsByHeaders(*grdProbabilita_);
    return frame;
}

// Linear search over the fields; any other object gives -1, and eventFilter passes that object to
// the base class.
int frmSpoglio::fieldIndex(const QObject* object) const {
    for (int k = 0; k < kSpoglioFields; ++k) {
        if (meSpoglio_[static_cast<std::size_t>(k)] == object) {
            return k;
        }
    }
    return -1;
}

// Reads every field as typed, including the mask's blanks as Qt reports them.
SpoglioFields frmSpoglio::fieldTexts() const {
    SpoglioFields texts;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        texts[k] = meSpoglio_[k]->text().toStdString();
    }
    return texts;
}

void frmSpoglio::showFieldTexts(const SpoglioFields& texts) {
    for (std::size_t k = 0; k < texts.size(); ++k) {
        meSpoglio_[k]->setText(qtText(texts[k]));
    }
}

bool frmSpoglio::eventFilter(QObject* watched, QEvent* event) {
    const int field = fieldIndex(watched);
    if (field < 0) {
        // Events of objects other than the fields get the default handling.
        return QDialog::eventFilter(watched, event);
    }
    auto* edit = meSpoglio_[static_cast<std::size_t>(field)];
    switch (event->type()) {
    case QEvent::FocusIn:
        // After the click that gave the focus has placed the cursor. An
        // empty field takes its digits from the start.
        QTimer::singleShot(0, edit, [edit] {
            edit->setCursorPosition(0);
            edit->selectAll();
        });
        break;
    case QEvent::FocusOut: {
        const auto texts = fieldTexts();
        // leaveField gets every field's text, the index of the field being left and the shared
        // winning column the check reads.
        leaveField(texts, field, app_.winning);
        // "8" reads "08", as the field shows a stored value.
        if (const int value = fieldValue(texts[static_cast<std::size_t>(field)]); value != 0) {
            // When fieldValue gives 0, the text is left as it was typed.
            edit->setText(qtText(formatPicture(value, "00")));
        }
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes Enter, so the dialog's default button never sees it;
        // focusAfterEnter chooses the next field or the check button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const int next = focusAfterEnter(field);
            // kCheckButton is the value that means the Spoglio button rather than a field index.
            if (next == kCheckButton) {
                cmdSpoglio_->setFocus(Qt::TabFocusReason);
            } else {
                meSpoglio_[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Empties every category list and sets each count back to 0; the score captions and the odds stay
// as they are.
void frmSpoglio::clearResults() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setRows({});
        labVincite_[i]->setText(QStringLiteral("0"));
    }
}

void frmSpoglio::systemChanged() {
    // The check and odds buttons are off exactly while the note shows.
    const bool ready = canCheck(app_.system);
    lblSistema_->setVisible(!ready);
    cmdSpoglio_->setEnabled(ready);
    cmdProbabilita_->setEnabled(ready);
}

void frmSpoglio::winningColumnChanged() {
    clearResults();
    auto texts = fieldTexts();
    // showWinningColumn gets the current texts and app_.winning; the texts it leaves are written
    // back into the fields.
    showWinningColumn(app_.winning, texts);
    showFieldTexts(texts);
}

void frmSpoglio::cmdCancella_Click() {
    clearResults();
    SpoglioFields texts;
    // Starts from empty field texts; clearWinningColumn works on them and on app_.winning before
    // they replace the fields and focus goes back to the first field.
    clearWinningColumn(app_.winning, texts);
    showFieldTexts(texts);
    meSpoglio_[0]->setFocus(Qt::OtherFocusReason);
}

void frmSpoglio::cmdSpoglio_Click() {
    // Tested again because the method is public and can run while the button is off.
    if (!canCheck(app_.system)) {
        return;
    }
    auto texts = fieldTexts();
    // The fields show their numbers sorted before a refusal is told, so the
    // message speaks of what the user sees; the check below sorts nothing more.
    sortAndValidateFields(texts);
    showFieldTexts(texts);
    // While it is in scope, platform messages are parented to this dialog.
    const ScopedDialogParent messagesHere(platform_, this);
    // The check yields now and then; meanwhile nothing may change the system.
    const LongWorkGuard guard(this);
    QtProgress progress({});
    const auto outcome = Spoglio(texts, app_.winning, app_.system, platform_, progress);
    // Shown again because Spoglio receives the texts too, and any change it makes reaches the
    // fields.
    showFieldTexts(texts);
    if (!outcome.result) {
        // On failure, focus goes to the field that outcome.focusField names, if any; the lists
        // stay as clearResults left them.
        if (outcome.focusField >= 0) {
            meSpoglio_[static_cast<std::size_t>(outcome.focusField)]->setFocus(
                Qt::OtherFocusReason);
        }
        return;
    }
    const auto& result = *outcome.result;
    // result.lists is indexed by category in the same order as rows_ and labVincite_.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setRows(result.lists[i]);
        labVincite_[i]->setText(QString::number(result.lists[i].size()));
    }
    labMaxPunti_->setText(qtText(maxPuntiCaption(result)));
    labMinPunti_->setText(qtText(minPuntiCaption(result)));
}

void frmSpoglio::cmdProbabilita_Click() {
    if (!canCheck(app_.system)) {
        return;
    }
    // The lambda runs at once, so BusyGuard covers only systemOdds and not the filling of the
    // table.
    const auto odds = [&] {
        const BusyGuard busy(platform_);
        return systemOdds(app_.system);
    }();
    // Percentages use the locale's separators.
    const auto texts = oddsTexts(odds, localeSeparators());
    // Column kMaxPoints - p matches the headers set in buildOdds; c 0 is the highest-score row and
    // c 1 the lowest.
    for (int p = kMaxPoints; p >= 0; --p) {
        const auto at = static_cast<std::size_t>(p);
        for (int c = 0; c < 2; ++c) {
            auto* item =
                new QTableWidgetItem(qtText(c == 0 ? texts.highest[at] : texts.lowest[at]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // setItem deletes any item the cell held before, so pressing the button again leaks
            // nothing.
            grdProbabilita_->setItem(c, kMaxPoints - p, item);
        }
    }
    // Names the new items from their headers, as was done in buildOdds for the empty table.
    nameCellsByHeaders(*grdProbabilita_);
    labAlmenoUna_->setText(qtText(texts.win));
    // One expected-wins label per category, filled in the order of texts.expected.
    for (std::size_t i = 0; i < labAttese_.size(); ++i) {
        labAttese_[i]->setText(qtText(texts.expected[i]));
    }
}

} // namespace dvx
