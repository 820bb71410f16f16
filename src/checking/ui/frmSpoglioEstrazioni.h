#pragma once
// The archive check: every column of the system scored against each draw of
// a chosen range of the archive, one grid row per draw, with column filters
// and the export of the whole grid to a CSV file.

#include "ArchiveCheck.h"
#include "GridFilter.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStringListModel;
class QTableView;

namespace dvx {

struct AppState;
class Platform;
class CheckGridModel;

class frmSpoglioEstrazioni final : public QDialog {
    Q_OBJECT
public:
    frmSpoglioEstrazioni(AppState& app, Platform& platform, QWidget* parent = nullptr);
    // The grid's header and scroll bar outlive this part of the window.
    ~frmSpoglioEstrazioni() override;

    // Fills both draw lists from the archive, first draw in DAL, last in AL.
    void populateCmbEstrazioni();
    void cmdSpoglioEstrazioni_Click();
    // Switches the filter lists on or off, whichever they are not.
    void chkFiltri_Click();
    void cmbFilter_Click(int column, int entry);
    void cmdCSV_Click();

    // The last check's result, as the grid and the CSV file hold it.
    const std::vector<ArchiveCheckRow>& result() const { return rows_; }
    bool filtering() const { return filtering_; }

public slots:
    // The archive changed: the draw lists are filled anew; the grid keeps
    // the last result until the next check.
    void archiveChanged();
    // Without a developed system the window says so and the check button
    // is off; the last result stays, to be read, filtered and exported.
    void systemChanged();

protected:
    // The window stays while a check runs; it reads the system and archive.
    void closeEvent(QCloseEvent* event) override;
    // A draw list's field selects its text on entry, so typing replaces it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The build steps of the window, in the order the constructor takes them.
    std::pair<QComboBox*, QLabel*> makeRangeList(const char* name, const char* caption);
    void buildCommands();
    void buildGrid();
    void layOut(QLabel* dalLabel, QLabel* alLabel);
    void connectControls();

    void runArchiveCheck(); // SpoglioArchivioEstrazioni
    // The check of draws first..last, run in a worker while the event loop
    // goes on; what the check throws is thrown again here.
    std::vector<ArchiveCheckRow> checkInWorker(int first, int last);
    void showResult(std::vector<ArchiveCheckRow> rows);
    void fitColumnWidths();
    void filtersOn();
    void filtersOff();
    void placeFilterLists();
    // Shows the rows listed (every row when none), keeping the current row
    // where it still shows.
    void showRows(std::optional<std::vector<std::int32_t>> rows);
    void setWorking(bool working);
    // A draw list's typed text chooses the draw it names, or gives way to
    // the chosen draw again.
    void takeTypedDraw(QComboBox* list);
    void showError(std::string_view procedure, const std::exception& error);

    AppState& app_;
    Platform& platform_;
    QComboBox* cmbDal_ = nullptr;
    QComboBox* cmbAl_ = nullptr;
    QStringListModel* draws_ = nullptr;
    QPushButton* cmdSpoglioEstrazioni_ = nullptr;
    QCheckBox* chkFiltri_ = nullptr;
    QPushButton* cmdCSV_ = nullptr;
    QLabel* lbElaborazione_ = nullptr;
    QLabel* lblSistema_ = nullptr;
    QProgressBar* prgSpoglio_ = nullptr;
    QTableView* flexGrid_ = nullptr;
    CheckGridModel* grid_ = nullptr;
    std::vector<QComboBox*> cmbFilter_;
    GridFilterIndex filterIndex_; // while the filters are on
    std::vector<ArchiveCheckRow> rows_;
    bool filtering_ = false;
    bool working_ = false;
};

} // namespace dvx
