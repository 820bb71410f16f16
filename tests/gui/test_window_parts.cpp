// The parts every window of the hub relies on: the modeless registry, the
// guard that keeps other windows still while long work runs, and the options
// and toggle labels, which keep their colours yet read as clickable, and
// tell a screen reader what they are and whether they are chosen.

#include "CellGrid.h"
#include "LongWorkGuard.h"
#include "ModelessWindows.h"
#include "OnOffPair.h"
#include "OptionLook.h"
#include "SpokenNames.h"
#include "ToggleLabels.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <vector>

using namespace dvx;

namespace {

// Asks Qt's accessibility layer for the object's interface and returns its Name text, which is
// what a screen reader announces.
QString accessibleName(QObject* object) {
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// A modeless window that counts how often it was asked to show the state.
class CountingWindow final : public QWidget {
    Q_OBJECT
public:
    int refreshed = 0;
public slots:
    // The call is only counted. Of the three changes sent in
    // refreshReachesOnlyWindowsThatCanRefresh, two must reach this slot.
    void refreshFromState() { ++refreshed; }
};

// A window that follows the system only, as the check windows do.
class SystemFollower final : public QWidget {
    Q_OBJECT
public:
    int systemChanges = 0;
public slots:
    // Counted like refreshFromState, but only one of the three changes sent must arrive here.
    void systemChanged() { ++systemChanges; }
};

// A dialog with a group of options and a default button, as the condition
// dialogs and the windows with their own option groups build it: through an
// OnOffPair, or bare radio buttons painted by showChosenOption.
struct OptionDialog {
    QDialog dialog;
    // Stays null for a bare option group. It is set only when the dialog is built around an
    // OnOffPair.
    OnOffPair* pair = nullptr;
    // The buttons painted together as one group, in order: two for the pair, three otherwise.
    std::vector<QRadioButton*> options;
    std::vector<int> chosen; // what the group was told, in order

    // choose(0) paints the first option as chosen. Clearing chosen straight afterwards means the
    // tests see only the choices they make themselves.
    explicit OptionDialog(bool onOffPair) {
        auto* layout = new QVBoxLayout(&dialog);
        if (onOffPair) {
            pair = new OnOffPair(QStringLiteral("Condizione"), QStringLiteral("optCond"));
            // Routes the pair's own choices through choose, so both kinds of dialog record and
            // repaint in the same way.
            pair->onChoose = [this](int i) { choose(i); };
            layout->addWidget(pair);
            options = {pair->option(0), pair->option(1)};
        } else {
            for (int i = 0; i < 3; ++i) {
                auto* option = new QRadioButton(QStringLiteral("Option %1").arg(i));
                // Connected to clicked, which fires even on the option that is already checked.
                // That is why clicking option 0, then 1 twice, records 0, 1, 1.
                QObject::connect(option, &QRadioButton::clicked, &dialog, [this, i] { choose(i); });
                layout->addWidget(option);
                options.push_back(option);
            }
        }
        auto* ok = new QPushButton(QStringLiteral("OK"));
        // Being the default button, it would take an unhandled Return;
        // optionsAreChosenFromTheKeyboard checks that it does not.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        layout->addWidget(ok);
        choose(0);
        chosen.clear();
    }

    void choose(int i) {
        chosen.push_back(i);
        // Repaints the whole group, and showChosenOption also sets each check state, which is why
        // isChecked follows the recorded choice.
        showChosenOption(options, i);
    }
};

// Formats a colour the way the stylesheets spell it, with no spaces. For example,
// QColor(255,255,0) gives rgb(255,255,0).
QString css(const QColor& c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}

// Toggle labels in a window with the keyboard on them.
struct FocusedToggleLabels {
    QWidget window;
    CellGrid* labels = nullptr;

    // The callback toggles the cell through toggleLabel itself, so its look and its accessible
    // state change as they would in a real window.
    FocusedToggleLabels() {
        labels = makeToggleLabels(
            QStringLiteral("labFisse"), 4, 4, 0, [this](int index) { toggleLabel(*labels, index); },
            &window);
        for (int i = 0; i < labels->count(); ++i) {
            // Cells are numbered from 1 in cell order, and setCellWord adds the word that
            // accessible names begin with, for example Numero 2.
            labels->cell(i)->setText(QString::number(i + 1));
        }
        labels->setCellWord(QStringLiteral("Numero"));
        (new QVBoxLayout(&window))->addWidget(labels);
        window.show();
        // Focus is given only after show(), once the window exists on screen.
        labels->setFocus();
    }
};

} // namespace

class TestWindowParts final : public QObject {
    Q_OBJECT
private slots:
    void openOrRaiseKeepsOneWindowAndForgetsAClosedOne();
    void refreshReachesOnlyWindowsThatCanRefresh();
    void longWorkGuardDisablesOthersAndRestoresOnlyThose();
    void optionsKeepTheirColoursAndShowAPointingHand_data();
    void optionsKeepTheirColoursAndShowAPointingHand();
    void optionsAreChosenFromTheKeyboard_data();
    void optionsAreChosenFromTheKeyboard();
    void focusedOptionShowsAFrame();
    void toggleLabelsShowAPointingHandAndToggleFromTheKeyboard();
    void shownTextsAreReadAsSpoken_data();
    void shownTextsAreReadAsSpoken();
    void cellsReadTheirNumberAndWhetherChosen();
    void cellsFollowTheirChoiceAndTheKeyboardForAScreenReader();
    void optionsReadTheirTextAndWhetherChosen();
    void tableCellsReadTheirHeaders();
};

// A second openOrRaise with the same key returns the existing window without calling make. Once
// the closed window is gone, which is polled because the deletion need not be immediate, find
// forgets it and make runs again.
void TestWindowParts::openOrRaiseKeepsOneWindowAndForgetsAClosedOne() {
    ModelessWindows windows;
    int made = 0;
    const auto make = [&made] {
        ++made;
        return new CountingWindow;
    };
    auto* first = windows.openOrRaise<CountingWindow>(QStringLiteral("frmSpoglio"), make);
    auto* again = windows.openOrRaise<CountingWindow>(QStringLiteral("frmSpoglio"), make);
    QCOMPARE(again, first);
    QCOMPARE(made, 1);
    QVERIFY(first->isVisible());
    QCOMPARE(windows.find(QStringLiteral("frmSpoglio")), first);

    QPointer<QWidget> guard(first);
    first->close(); // deleted on close
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(windows.find(QStringLiteral("frmSpoglio")), nullptr);
    auto* reopened = windows.openOrRaise<CountingWindow>(QStringLiteral("frmSpoglio"), make);
    QCOMPARE(made, 2);
    reopened->close();
}

// The plain QWidget has neither slot; refreshAll must pass it over. closeAll is followed by
// polling until the registry no longer finds the window.
void TestWindowParts::refreshReachesOnlyWindowsThatCanRefresh() {
    ModelessWindows windows;
    auto* counting =
        windows.openOrRaise<CountingWindow>(QStringLiteral("a"), [] { return new CountingWindow; });
    auto* following =
        windows.openOrRaise<SystemFollower>(QStringLiteral("c"), [] { return new SystemFollower; });
    windows.openOrRaise<QWidget>(QStringLiteral("b"), [] { return new QWidget; });
    windows.refreshAll(StateChange::Archive);
    windows.refreshAll(StateChange::System);
    windows.refreshAll(StateChange::WinningColumn);
    // A window that shows the draws and the winning column follows those; one
    // with a slot for a change follows that change only.
    QCOMPARE(counting->refreshed, 2);
    QCOMPARE(following->systemChanges, 1);
    windows.closeAll();
    QTRY_COMPARE(windows.find(QStringLiteral("a")), nullptr);
}

void TestWindowParts::longWorkGuardDisablesOthersAndRestoresOnlyThose() {
    QWidget main;
    QWidget other;
    QWidget alreadyOff;
    QDialog progress;
    // The cast gives the initializer list a single element type, QWidget*.
    for (auto* w : {&main, &other, &alreadyOff, static_cast<QWidget*>(&progress)}) {
        w->show();
    }
    alreadyOff.setEnabled(false);
    {
        const LongWorkGuard guard(&progress);
        QVERIFY(!main.isEnabled());
        QVERIFY(!other.isEnabled());
        QVERIFY(progress.isEnabled());
    }
    QVERIFY(main.isEnabled());
    QVERIFY(other.isEnabled());
    QVERIFY(!alreadyOff.isEnabled()); // not the guard's to enable
}

void TestWindowParts::optionsKeepTheirColoursAndShowAPointingHand_data() {
    QTest::addColumn<bool>("onOffPair");
    QTest::newRow("ON/OFF pair") << true;
    QTest::newRow("option group") << false;
}

// The chosen option must be yellow with black text. The others use the palette's button face and
// its disabled text colour, while still being enabled, showing a pointing hand, and taking Tab
// focus.
void TestWindowParts::optionsKeepTheirColoursAndShowAPointingHand() {
    QFETCH(bool, onOffPair);
    OptionDialog f(onOffPair);
    const auto palette = QApplication::palette(f.options[0]);
    const auto face = css(palette.color(QPalette::Active, QPalette::Button));
    const auto grey = css(palette.color(QPalette::Disabled, QPalette::WindowText));
    for (std::size_t i = 0; i < f.options.size(); ++i) {
        auto* option = f.options[i];
        const auto sheet = option->styleSheet();
        QCOMPARE(option->isChecked(), i == 0);
        if (i == 0) {
            QVERIFY(sheet.contains(QStringLiteral("background: rgb(255,255,0)")));
            QVERIFY(sheet.contains(QStringLiteral("color: rgb(0,0,0)")));
        } else {
            QVERIFY2(sheet.contains(QStringLiteral("background: ") + face), qPrintable(sheet));
            QVERIFY2(sheet.contains(QStringLiteral("color: ") + grey), qPrintable(sheet));
        }
        QVERIFY(option->isEnabled());
        QCOMPARE(option->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY((option->focusPolicy() & Qt::TabFocus) != 0);
    }
    // Read-only (a developed system): no hand invites a click; back with editing.
    f.options[0]->parentWidget()->setEnabled(false);
    for (auto* option : f.options) {
        QVERIFY(option->cursor().shape() != Qt::PointingHandCursor);
    }
    f.options[0]->parentWidget()->setEnabled(true);
    for (auto* option : f.options) {
        QCOMPARE(option->cursor().shape(), Qt::PointingHandCursor);
    }
    f.dialog.show();
    // The dialog must be active before the simulated mouse and key events so that they reach it.
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    // A click on the chosen option keeps it chosen, one on another moves the
    // choice: the group stays one of a kind.
    QTest::mouseClick(f.options[0], Qt::LeftButton);
    QTest::mouseClick(f.options[1], Qt::LeftButton);
    QTest::mouseClick(f.options[1], Qt::LeftButton);
    QCOMPARE(f.chosen, (std::vector<int>{0, 1, 1}));
    for (std::size_t i = 0; i < f.options.size(); ++i) {
        QCOMPARE(f.options[i]->isChecked(), i == 1);
    }
    // Painting the group again (each choice does) leaves one key handler.
    f.options[0]->setFocus();
    f.chosen.clear();
    // After three choices, each of which repainted the group, one Return yields a single entry.
    // Stacked handlers would record several.
    QTest::keyClick(f.options[0], Qt::Key_Return);
    QCOMPARE(f.chosen, std::vector<int>{0});
}

void TestWindowParts::optionsAreChosenFromTheKeyboard_data() {
    QTest::addColumn<bool>("onOffPair");
    QTest::addColumn<int>("key");
    QTest::newRow("pair, Space") << true << int(Qt::Key_Space);
    QTest::newRow("pair, Return") << true << int(Qt::Key_Return);
    // Keypad Enter is tried only on the pair.
    QTest::newRow("pair, keypad Enter") << true << int(Qt::Key_Enter);
    QTest::newRow("group, Space") << false << int(Qt::Key_Space);
    QTest::newRow("group, Return") << false << int(Qt::Key_Return);
}

// Tab reaches the unchosen option, and Space or Enter chooses it there (Enter
// does not go on to the dialog's default button).
void TestWindowParts::optionsAreChosenFromTheKeyboard() {
    QFETCH(bool, onOffPair);
    QFETCH(int, key);
    OptionDialog f(onOffPair);
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    f.options[0]->setFocus();
    QTRY_VERIFY(f.options[0]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), f.options[1]);
    QCOMPARE(f.chosen, std::vector<int>{}); // focus alone chooses nothing
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(f.chosen, std::vector<int>{1});
    QVERIFY(f.options[1]->isChecked());
    QVERIFY(!f.options[0]->isChecked());
    QVERIFY(f.options[1]->styleSheet().contains(QStringLiteral("rgb(255,255,0)")));
    QVERIFY(f.dialog.isVisible());
    // A result of 0, which is QDialog::Rejected, shows that the key never reached the default
    // button's accept.
    QCOMPARE(f.dialog.result(), 0);
}

// Two grabs of the unchosen option, without and with focus, must have the same size but differ.
// Pure black pixels are counted down column 0. With focus there must be more than a quarter of the
// height, for example over 6 of 24; without focus there must be none.
void TestWindowParts::focusedOptionShowsAFrame() {
    OptionDialog f(true);
    f.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    auto* unchosen = f.options[1];
    f.options[0]->setFocus();
    QTRY_VERIFY(f.options[0]->hasFocus());
    const QImage without = unchosen->grab().toImage();
    unchosen->setFocus();
    QTRY_VERIFY(unchosen->hasFocus());
    const QImage with = unchosen->grab().toImage();
    QCOMPARE(with.size(), without.size()); // the frame moves nothing
    QVERIFY(with != without);
    // A frame in black along the left edge, none there without the focus.
    const auto blackAtLeftEdge = [](const QImage& image) {
        int black = 0;
        for (int y = 0; y < image.height(); ++y) {
            black += image.pixelColor(0, y) == QColor(Qt::black) ? 1 : 0;
        }
        return black;
    };
    QVERIFY(blackAtLeftEdge(with) > with.height() / 4);
    QCOMPARE(blackAtLeftEdge(without), 0);
}

// The pointing hand follows the window's enabled state. Tab from the button reaches the grid as
// one widget, Right moves from cell 0 to cell 1, and Space toggles it, so the callback receives
// index 1.
void TestWindowParts::toggleLabelsShowAPointingHandAndToggleFromTheKeyboard() {
    QWidget window;
    std::vector<int> toggled;
    auto* labels = makeToggleLabels(
        QStringLiteral("labFisse"), 4, 4, 0, [&](int index) { toggled.push_back(index); }, &window);
    auto* before = new QPushButton(QStringLiteral("before"), &window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(labels);
    QCOMPARE(labels->cursor().shape(), Qt::PointingHandCursor);
    window.setEnabled(false);
    QVERIFY(labels->cursor().shape() != Qt::PointingHandCursor);
    window.setEnabled(true);
    QCOMPARE(labels->cursor().shape(), Qt::PointingHandCursor);

    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());
    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), labels);
    QTest::keyClick(labels, Qt::Key_Right);
    QTest::keyClick(labels, Qt::Key_Space);
    QCOMPARE(toggled, std::vector<int>{1});
}

void TestWindowParts::shownTextsAreReadAsSpoken_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("spoken");
    struct Case {
        const char* name;
        const char* shown;
        const char* spoken;
    };
    // Leading zeros are dropped, a mnemonic ampersand goes, a doubled one becomes one, and runs of
    // spaces collapse to one. Text containing letters stays as shown, as does a twenty-digit run.
    // Empty stays empty.
    const Case cases[] = {
        {"zero-padded number", "07", "7"},
        {"zero", "00", "0"},
        {"mnemonic", "&Spoglio", "Spoglio"},
        {"shown ampersand", "R&&D", "R&D"},
        {"aligned columns", "  7       3", "7 3"},
        {"text with digits", "RIDOTTO N-2", "RIDOTTO N-2"},
        {"too long for a number", "12345678901234567890", "12345678901234567890"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        QTest::newRow(c.name) << QString::fromUtf8(c.shown) << QString::fromUtf8(c.spoken);
    }
}

void TestWindowParts::shownTextsAreReadAsSpoken() {
    QFETCH(QString, shown);
    QFETCH(QString, spoken);
    QCOMPARE(spokenText(shown), spoken);
}

void TestWindowParts::cellsReadTheirNumberAndWhetherChosen() {
    QWidget window;
    auto* numbers = new CellGrid(QStringLiteral("grnum"), 20, 5, true, &window);
    auto* numerone = new CellGrid(QStringLiteral("grScud"), 20, 10, false, &window);
    for (auto* grid : {numbers, numerone}) {
        for (int i = 0; i < grid->count(); ++i) {
            // The width of 2 with a zero fill gives 01 to 20, so cell index 6 shows 07 yet is read
            // as Numero 7.
            grid->cell(i)->setText(QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        }
    }
    numbers->setCellWord(QStringLiteral("Numero"));
    numerone->setCellWord(QStringLiteral("Numerone"));
    // setLook alone decides how a cell is read. Cell 6 gets the chosen number look, and the
    // Numerone grid gets one chosen cell and one unchosen cell.
    numbers->setLook(6, numberCellLook(true));
    numerone->setLook(19, numeroneCellLook(NumeroneCell::Chosen));
    numerone->setLook(0, numeroneCellLook(NumeroneCell::NotChosen));

    auto* seven = QAccessible::queryAccessibleInterface(numbers->cell(6));
    QCOMPARE(seven->role(), QAccessible::CheckBox);
    QCOMPARE(seven->text(QAccessible::Name), QString("Numero 7, scelto"));
    QVERIFY(seven->state().checkable && seven->state().checked);
    QCOMPARE(accessibleName(numbers->cell(7)), QString("Numero 8, non scelto"));
    QVERIFY(!QAccessible::queryAccessibleInterface(numbers->cell(7))->state().checked);
    // One Numerone is chosen: the cells are a group of radio buttons.
    auto* twenty = QAccessible::queryAccessibleInterface(numerone->cell(19));
    QCOMPARE(twenty->role(), QAccessible::RadioButton);
    QCOMPARE(twenty->text(QAccessible::Name), QString("Numerone 20, scelto"));
    QCOMPARE(accessibleName(numerone->cell(0)), QString("Numerone 1, non scelto"));

    // A cell's own name stands for its word and text; no text, no name.
    numbers->cell(2)->setAccessibleName(QStringLiteral("3 pari, 7 dispari"));
    QCOMPARE(accessibleName(numbers->cell(2)), QString("3 pari, 7 dispari, non scelto"));
    numbers->cell(3)->clear();
    QCOMPARE(accessibleName(numbers->cell(3)), QString());
    // Labels elsewhere stay plain text.
    QLabel plain(QStringLiteral("07"));
    // A QLabel built outside any CellGrid keeps Qt's ordinary static-text role, even with a number
    // as its text.
    QCOMPARE(QAccessible::queryAccessibleInterface(&plain)->role(), QAccessible::StaticText);
}

// The toggle action goes through the same toggleLabel callback as a click. The focused state
// tracks a current cell that starts at 0. Two presses of Right reach cell 2, and Space toggles it
// on and then off.
void TestWindowParts::cellsFollowTheirChoiceAndTheKeyboardForAScreenReader() {
    FocusedToggleLabels f;
    auto* labels = f.labels;
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    QTRY_VERIFY(labels->hasFocus());
    // A screen reader's press toggles the cell as a click does.
    auto* second = QAccessible::queryAccessibleInterface(labels->cell(1));
    QVERIFY(second->actionInterface() != nullptr);
    second->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(second->text(QAccessible::Name), QString("Numero 2, scelto"));
    QVERIFY(second->state().checked);
    // The keyboard stays on the grid; the cell it is on reads as focused.
    QVERIFY(QAccessible::queryAccessibleInterface(labels->cell(0))->state().focused);
    QTest::keyClick(labels, Qt::Key_Right);
    QTest::keyClick(labels, Qt::Key_Right);
    QVERIFY(QAccessible::queryAccessibleInterface(labels->cell(2))->state().focused);
    QVERIFY(!second->state().focused);
    QTest::keyClick(labels, Qt::Key_Space);
    QCOMPARE(accessibleName(labels->cell(2)), QString("Numero 3, scelto"));
    QTest::keyClick(labels, Qt::Key_Space);
    QCOMPARE(accessibleName(labels->cell(2)), QString("Numero 3, non scelto"));
    // Out of reach of the keyboard and of a screen reader once disabled.
    f.window.setEnabled(false);
    // Once the window is disabled, the action is ignored, so the cell toggled earlier stays
    // checked.
    second->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(second->state().checked);
}

void TestWindowParts::optionsReadTheirTextAndWhetherChosen() {
    for (const bool onOffPair : {true, false}) {
        OptionDialog d(onOffPair);
        // click() emits clicked, so the choice goes through choose(1). The names then use each
        // option's own text, which for the pair is ON and OFF.
        d.options[1]->click();
        QCOMPARE(accessibleName(d.options[1]),
                 onOffPair ? QString("OFF, scelto") : QString("Option 1, scelto"));
        QCOMPARE(accessibleName(d.options[0]),
                 onOffPair ? QString("ON, non scelto") : QString("Option 0, non scelto"));
        QVERIFY(QAccessible::queryAccessibleInterface(d.options[1])->state().checked);
    }
}

// nameCellsByHeaders names each cell by its column header, followed by a colon and the text, and
// an empty cell reads as vuoto. Once row headers exist and the function runs again, the row name
// comes first, followed by a comma.
void TestWindowParts::tableCellsReadTheirHeaders() {
    QTableWidget table(2, 2);
    table.setHorizontalHeaderLabels({QStringLiteral("Punti 10"), QStringLiteral("Punti 9")});
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("0,5%")));
    nameCellsByHeaders(table);
    auto* cells = QAccessible::queryAccessibleInterface(&table)->tableInterface();
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), QString("Punti 9: 0,5%"));
    QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Name), QString("Punti 10: vuoto"));
    // With row headers each cell reads its row too.
    table.setVerticalHeaderLabels({QStringLiteral("Massimo"), QStringLiteral("Minimo")});
    table.item(1, 0)->setText(QStringLiteral("12,0%"));
    nameCellsByHeaders(table);
    QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Name), QString("Minimo, Punti 10: 12,0%"));
}

// Supplies main() with the application object that the widgets, focus and accessibility queries
// need.
QTEST_MAIN(TestWindowParts)
#include "test_window_parts.moc"
