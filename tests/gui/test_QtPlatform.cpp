// The desktop platform: message boxes as the program asks for them, and the
// filter and line-break conversions.

#include "ModalAnswers.h"
#include "QtItalianTexts.h"
#include "QtPlatform.h"
#include "ScopedVariable.h"
#include "ScratchFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

using namespace dvx;

namespace {

// One button set of the message box, as its rows of everyWayOfAnsweringGivesItsAnswer_data are
// built from it: a row for each caption in presses, then one each for Return, Escape and the close
// box.
struct ButtonSet {
    // Prefix of each row name built from this set, as in "ok/cancel, &Annulla" or "yes/no,
    // Escape".
    const char* name;
    Buttons buttons;
    // Each caption with the answer its click gives.
    std::vector<std::pair<QString, Answer>> presses;
    // What Escape and the close box give: the box ends without a choice.
    Answer withoutChoice;
    // What Return gives: the default button.
    Answer onReturn;
};

// Built once on the first call and handed out by reference, so every call sees the same five sets
// in the same order.
const std::vector<ButtonSet>& buttonSets() {
    static const std::vector<ButtonSet> sets = {
        {"ok", Buttons::Ok, {{QStringLiteral("OK"), Answer::Ok}}, Answer::Ok, Answer::Ok},
        {"ok/cancel",
         Buttons::OkCancel,
         {{QStringLiteral("OK"), Answer::Ok}, {QStringLiteral("&Annulla"), Answer::Cancel}},
         Answer::Cancel,
         Answer::Ok},
        {"yes/no",
         Buttons::YesNo,
         {{QStringLiteral("&Sì"), Answer::Yes}, {QStringLiteral("&No"), Answer::No}},
         Answer::No,
         Answer::Yes},
        {"yes/no/cancel",
         Buttons::YesNoCancel,
         {{QStringLiteral("&Sì"), Answer::Yes},
          {QStringLiteral("&No"), Answer::No},
          {QStringLiteral("&Annulla"), Answer::Cancel}},
         Answer::Cancel,
         Answer::Yes},
        // A Yes that replaces or deletes data: Return keeps it.
        {"yes/no, no by default",
         Buttons::YesNoDefaultNo,
         {{QStringLiteral("&Sì"), Answer::Yes}, {QStringLiteral("&No"), Answer::No}},
         Answer::No,
         Answer::No},
    };
    return sets;
}

// What the desktop's launcher (xdg-open) does with what it is given.
enum class Launcher { Opens, FindsNothing, StaysInFront, Missing };

// Takes its own copy and sorts it, so two lists of captions compare equal whatever order the box
// laid its buttons out in.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

} // namespace

// Each slot named with _data fills a table of rows, and QtTest runs the slot of the same name once
// per row, reading its columns with QFETCH.
class TestQtPlatform : public QObject {
    Q_OBJECT
private slots:
    void everyWayOfAnsweringGivesItsAnswer_data();
    void everyWayOfAnsweringGivesItsAnswer();
    void messageShowsWhatWasAsked_data();
    void messageShowsWhatWasAsked();
    void openExternalSaysWhetherSomethingOpenedIt_data();
    void openExternalSaysWhetherSomethingOpenedIt();
    void filtersBecomeQtFilters_data();
    void filtersBecomeQtFilters();
    void savedNameGetsTheFilterExtension_data();
    void savedNameGetsTheFilterExtension();
    void qtDialogsSpeakItalian();
    void boxIsWideEnoughForItsTitle_data();
    void boxIsWideEnoughForItsTitle();
};

// Each title is much wider than its short text, so a box sized by its text alone would cut the
// title off.
void TestQtPlatform::boxIsWideEnoughForItsTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("spaced error") << QStringLiteral(" !!! E R R O R E !!! ")
                                  << QStringLiteral("Errore");
    QTest::newRow("busy") << QStringLiteral("Elaborazione in corso...")
                          << QStringLiteral("Attendere");
    QTest::newRow("spaced warning")
        << QStringLiteral("A T T E N Z I O N E") << QStringLiteral("No");
}

void TestQtPlatform::boxIsWideEnoughForItsTitle() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    QtPlatform platform("Decaventrix");
    // Answers the next box as it opens with a single step that presses OK; allAnswered tells
    // whether that step was used, and problem what went wrong if it was not.
    test::ModalAnswers answers({test::press(QStringLiteral("OK"))});
    platform.message(text.toStdString(), title.toStdString(), Icon::Critical, Buttons::Ok);
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    // Only one message was asked for, so the first box seen is the one under test.
    const auto& seen = answers.seen().front();
    QCOMPARE(seen.title, title);
    QVERIFY2(
        seen.width >= messageBoxWidthForTitle(title),
        qPrintable(QStringLiteral("%1 < %2").arg(seen.width).arg(messageBoxWidthForTitle(title))));
    // Wider than the short text alone would make it.
    QVERIFY(seen.width > QFontMetrics(QApplication::font()).horizontalAdvance(title));
}

// Per set: one row per button, then Return, Escape and the close box; the ok set gives 1+3 = 4
// rows, yes/no/cancel 3+3 = 6, and the five sets 4+5+5+6+5 = 25 rows in all.
void TestQtPlatform::everyWayOfAnsweringGivesItsAnswer_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("answer");
    // Gathered before any row is added, so every row of a set carries the full list of captions
    // the box must show, not only the one pressed.
    for (const auto& set : buttonSets()) {
        QStringList captions;
        for (const auto& [caption, answer] : set.presses) {
            captions << caption;
        }
        for (const auto& [caption, answer] : set.presses) {
            QTest::addRow("%s, %s", set.name, qPrintable(caption))
                << int(set.buttons) << captions << int(test::Ending::Press) << caption
                << int(answer);
        }
        // Return, Escape and the close box press no caption, so pressed stays empty and the
        // expected answer comes from the set itself.
        QTest::addRow("%s, Return", set.name)
            << int(set.buttons) << captions << int(test::Ending::Return) << QString()
            << int(set.onReturn);
        QTest::addRow("%s, Escape", set.name)
            << int(set.buttons) << captions << int(test::Ending::Escape) << QString()
            << int(set.withoutChoice);
        QTest::addRow("%s, close box", set.name)
            << int(set.buttons) << captions << int(test::Ending::CloseBox) << QString()
            << int(set.withoutChoice);
    }
}

// The real box, answered as a person would: each of its buttons, Escape and
// the close box give the answer the program acts on.
void TestQtPlatform::everyWayOfAnsweringGivesItsAnswer() {
    QFETCH(int, buttons);
    QFETCH(QStringList, captions);
    QFETCH(int, ending);
    QFETCH(QString, pressed);
    QFETCH(int, answer);
    QtPlatform platform("Decaventrix");
    // A single step: the ending chosen by the row, with the caption used only when the ending is a
    // press.
    test::ModalAnswers answers({{test::Ending(ending), pressed}});
    // The text carries bare \r breaks, the way the program writes its messages.
    const auto got = platform.message("Le Fisse del sistema sono\r\r13   \r\r", "A V V I S O",
                                      Icon::Question, Buttons(buttons));
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    QCOMPARE(sorted(answers.seen().front().buttons), sorted(captions));
    QCOMPARE(int(got), answer);
    // Once message returns, no modal box may still be open over the application.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// What the program asks for (title, icon, buttons, the press) and what the box must then show and
// answer.
void TestQtPlatform::messageShowsWhatWasAsked_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<int>("shownIcon");
    QTest::addColumn<QStringList>("shownButtons");
    QTest::addColumn<int>("answer");
    QTest::newRow("question yes") << QStringLiteral("Attenzione") << int(Icon::Question)
                                  << int(Buttons::YesNo) << QStringLiteral("&Sì")
                                  << QStringLiteral("Attenzione") << int(QMessageBox::Question)
                                  << QStringList{"&Sì", "&No"} << int(Answer::Yes);
    // An empty press means the box is left with Escape; with yes/no that gives No.
    QTest::newRow("question escaped")
        << QStringLiteral("Attenzione") << int(Icon::Question) << int(Buttons::YesNo)
        << QStringLiteral("") << QStringLiteral("Attenzione") << int(QMessageBox::Question)
        << QStringList{"&Sì", "&No"} << int(Answer::No);
    // An empty title shows the name given to QtPlatform, here "Decaventrix", and Icon::None shows
    // no icon.
    QTest::newRow("untitled ok") << QStringLiteral("") << int(Icon::None) << int(Buttons::Ok)
                                 << QStringLiteral("OK") << QStringLiteral("Decaventrix")
                                 << int(QMessageBox::NoIcon) << QStringList{"OK"}
                                 << int(Answer::Ok);
    QTest::newRow("critical") << QStringLiteral("E R R O R E") << int(Icon::Critical)
                              << int(Buttons::OkCancel) << QStringLiteral("&Annulla")
                              << QStringLiteral("E R R O R E") << int(QMessageBox::Critical)
                              << QStringList{"OK", "&Annulla"} << int(Answer::Cancel);
}

void TestQtPlatform::messageShowsWhatWasAsked() {
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(QString, press);
    QFETCH(QString, shownTitle);
    QFETCH(int, shownIcon);
    QFETCH(QStringList, shownButtons);
    QFETCH(int, answer);
    QtPlatform platform("Decaventrix");
    // An empty press becomes an Escape step; any other text presses the button with that caption.
    test::ModalAnswers answers(
        {press.isEmpty() ? test::BoxStep{test::Ending::Escape, {}} : test::press(press)});
    const auto got = platform.message("Colonne elaborate  12\rUscire dallo sviluppo?",
                                      title.toStdString(), Icon(icon), Buttons(buttons));
    QVERIFY2(answers.allAnswered() && answers.problem().isEmpty(), qPrintable(answers.problem()));
    const auto& seen = answers.seen().front();
    QCOMPARE(int(got), answer);
    QCOMPARE(seen.title, shownTitle);
    // The \r break the program passed shows as \n in the box.
    QCOMPARE(seen.text, QStringLiteral("Colonne elaborate  12\nUscire dallo sviluppo?"));
    QCOMPARE(int(seen.icon), shownIcon);
    QCOMPARE(sorted(seen.buttons), sorted(shownButtons));
}

void TestQtPlatform::openExternalSaysWhetherSomethingOpenedIt_data() {
    QTest::addColumn<int>("launcher");
    QTest::addColumn<bool>("file");
    QTest::addColumn<bool>("opened");
    QTest::newRow("address opened") << int(Launcher::Opens) << false << true;
    QTest::newRow("file opened") << int(Launcher::Opens) << true << true;
    QTest::newRow("nothing opens it") << int(Launcher::FindsNothing) << false << false;
    // The launcher does not exit until the release file appears; openExternal must still report
    // the target as opened.
    QTest::newRow("browser stays in front") << int(Launcher::StaysInFront) << false << true;
    // No xdg-open is written and the bin folder is the whole PATH, with both browser variables
    // unset, so nothing is found to open the target.
    QTest::newRow("no launcher, no browser") << int(Launcher::Missing) << false << false;
}

// A stand-in for the desktop's launcher, alone on the path, notes what it was
// given; the answer follows what it did, not merely that it started.
void TestQtPlatform::openExternalSaysWhetherSomethingOpenedIt() {
    QFETCH(int, launcher);
    QFETCH(bool, file);
    QFETCH(bool, opened);
    // bin holds only the fake launcher; work holds the files the launcher writes and the file
    // target.
    test::ScratchFolder bin;
    test::ScratchFolder work;
    const auto given = work.file("given");
    const auto release = work.file("release");
    const auto ended = work.file("ended");
    // Indexed by the Launcher value, so its order follows the enum: Opens exits 0, FindsNothing
    // exits 3, StaysInFront waits for the release file, and Missing writes no script at all.
    const std::string ending[] = {
        "exit 0\n", "exit 3\n", "while [ ! -e '" + release + "' ]; do /bin/sleep 0.05; done\n", ""};
    if (Launcher(launcher) != Launcher::Missing) {
        // The script writes its first argument to given, and its EXIT trap writes ended, so the
        // test sees both what it was handed and when it finished.
        const auto script = bin.write("xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + given +
                                                      "'\ntrap \"echo > '" + ended + "'\" EXIT\n" +
                                                      ending[launcher]);
        ::chmod(script.c_str(), 0755);
    }
    // PATH holds only bin, and nullopt leaves BROWSER and DEFAULT_BROWSER without a value, so the
    // fake launcher is the only way out.
    const test::ScopedVariable path("PATH", bin.folder());
    const test::ScopedVariable browser("BROWSER", std::nullopt);
    const test::ScopedVariable defaultBrowser("DEFAULT_BROWSER", std::nullopt);
    const std::string target =
        file ? work.write("Spoglio.csv", "1;2\n") : "https://example.org/decavx/";

    QtPlatform platform("Decaventrix");
    QCOMPARE(platform.openExternal(target), opened);
    if (Launcher(launcher) != Launcher::Missing) {
        // The launcher must have received the target exactly as passed, as its first argument.
        QCOMPARE(work.read("given"), target);
    }
    // A launcher left running is left alone; it ends when its program does.
    work.write("release", "");
    // Writing release lets a waiting script leave its loop, so every script that was written ends;
    // QTRY_VERIFY polls until its trap has written ended.
    if (Launcher(launcher) != Launcher::Missing) {
        QTRY_VERIFY(QFile::exists(QString::fromStdString(ended)));
    }
}

// A filter written as "description|pattern" becomes a Qt filter, and a single plain extension
// becomes the default suffix; "Sistemi|*.dvx" gives "Sistemi (*.dvx)" and suffix "dvx".
void TestQtPlatform::filtersBecomeQtFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("qt");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("named pattern") << QStringLiteral("File TXT (*.txt)|*.txt")
                                   << QStringLiteral("File TXT (*.txt)") << QStringLiteral("txt");
    QTest::newRow("bare description") << QStringLiteral("Sistemi|*.dvx")
                                      << QStringLiteral("Sistemi (*.dvx)") << QStringLiteral("dvx");
    // With no bar, the whole filter is the pattern and is kept as it is.
    QTest::newRow("no bar") << QStringLiteral("*.csv") << QStringLiteral("*.csv")
                            << QStringLiteral("csv");
    // A pattern of *.* or more than one pattern names no single extension, so the suffix is empty.
    QTest::newRow("any file") << QStringLiteral("Tutti i file|*.*")
                              << QStringLiteral("Tutti i file (*.*)") << QStringLiteral("");
    QTest::newRow("two patterns") << QStringLiteral("Testi|*.txt;*.csv")
                                  << QStringLiteral("Testi (*.txt;*.csv)") << QStringLiteral("");
}

void TestQtPlatform::filtersBecomeQtFilters() {
    QFETCH(QString, filter);
    QFETCH(QString, qt);
    QFETCH(QString, suffix);
    QCOMPARE(qtFileFilter(filter.toStdString()), qt);
    QCOMPARE(qtDefaultSuffix(filter.toStdString()), suffix);
    // \r\n, a bare \r and a bare \n each become one \n, so "a\r\nb\rc\nd" gives four lines.
    QCOMPARE(qtMessageText("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd"));
}

void TestQtPlatform::savedNameGetsTheFilterExtension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("bare name") << QStringLiteral("prova") << QStringLiteral("prova.dvx");
    // A name that already ends with the extension does not get it a second time.
    QTest::newRow("with extension") << QStringLiteral("prova.dvx") << QStringLiteral("prova.dvx");
}

void TestQtPlatform::savedNameGetsTheFilterExtension() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Runs once the modal file dialog's own event loop has started; it needs the dialog to be a
    // QFileDialog with a line edit named fileNameEdit, types the name there and accepts with
    // Return.
    QTimer::singleShot(0, [&typed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name != nullptr);
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QtPlatform platform("Decaventrix");
    const auto path =
        platform.saveFileName(folder.path().toStdString(), "Sistemi Decaventrix (*.dvx)|*.dvx", "");
    // An accepted dialog gives a path; a cancelled one would give no value.
    QVERIFY(path.has_value());
    QCOMPARE(QFileInfo(QString::fromStdString(*path)).fileName(), saved);
}

// Skipped where Qt's Italian catalogue is absent; otherwise installing must succeed and three
// QFileDialog texts must come back non-empty and different from their English.
void TestQtPlatform::qtDialogsSpeakItalian() {
    const QDir translations(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!translations.exists("qtbase_it.qm")) {
        QSKIP("this system has no Italian translations of Qt");
    }
    QVERIFY(installItalianQtTexts(*QCoreApplication::instance()));
    for (const char* english : {"Look in:", "&Save", "File &name:"}) {
        const auto shown = QCoreApplication::translate("QFileDialog", english);
        QVERIFY2(!shown.isEmpty() && shown != QString(english), english);
    }
}

// Creates the application the boxes and dialogs need and runs every private slot, each _data table
// first.
QTEST_MAIN(TestQtPlatform)
#include "test_QtPlatform.moc"
