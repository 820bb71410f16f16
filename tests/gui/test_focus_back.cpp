// After dialogs opened from dialogs, the main window has the input again: a
// key the user presses next reaches it. Driven through the real boxes and
// the real file dialog.

#include "MainWindowOverFolder.h"
#include "QtPlatform.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <map>
#include <set>

using namespace dvx;

namespace {

using Fixture = test::MainWindowOverFolder<QtPlatform>;

struct SeenDialog {
    QString kind; // "box" or "file"
    QString title;
    QString text;
    int width = 0;
};

// Answers each modal dialog once it is the active one, by the next step of
// its script. A step acts after the poll returns, so a dialog it opens in
// turn is seen by the next poll.
class ModalDriver final : public QObject {
public:
    using Step = std::function<void(QWidget&)>;

    explicit ModalDriver(std::vector<Step> steps) : steps_(std::move(steps)) {
        connect(&poll_, &QTimer::timeout, this, [this] { look(); });
        poll_.start(10);
    }
    const std::vector<SeenDialog>& seen() const { return seen_; }
    bool allAnswered() const { return seen_.size() >= steps_.size(); }

private:
    void look() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible() || handled_.count(dialog) != 0) {
            return;
        }
        // The program's own modal windows (frmAdatta) are the path's, not
        // the script's.
        if (qobject_cast<QMessageBox*>(dialog) == nullptr &&
            qobject_cast<QFileDialog*>(dialog) == nullptr) {
            return;
        }
        handled_.insert(dialog);
        SeenDialog seen{QStringLiteral("file"), dialog->windowTitle(), {}, dialog->width()};
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            seen.kind = QStringLiteral("box");
            seen.text = box->text();
        }
        seen_.push_back(seen);
        if (seen_.size() > steps_.size()) {
            dialog->hide(); // not in the script: the test reports it
            return;
        }
        QTimer::singleShot(0, dialog, [dialog, step = steps_[seen_.size() - 1]] { step(*dialog); });
    }

    std::vector<Step> steps_;
    std::vector<SeenDialog> seen_;
    std::set<QWidget*> handled_;
    QTimer poll_;
};

ModalDriver::Step pressStandard(QMessageBox::StandardButton which) {
    return [which](QWidget& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box != nullptr && box->button(which) != nullptr) {
            box->button(which)->click();
        } else {
            dialog.hide();
        }
    };
}

ModalDriver::Step chooseFile(std::string path) {
    return [path](QWidget& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        if (files == nullptr) {
            dialog.hide();
            return;
        }
        // Typed, as the user does: a selection waits for the folder to load.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name == nullptr) {
            dialog.hide();
            return;
        }
        name->setText(QString::fromStdString(path));
        static_cast<QDialog*>(files)->accept(); // as the Save button does
    };
}

// A nested-dialog path from the main window, and the dialogs it meets.
struct Path {
    std::function<void(Fixture&)> prepare;
    std::function<void(Fixture&)> run;
    std::function<std::vector<ModalDriver::Step>(Fixture&)> steps;
    std::function<bool(Fixture&)> done;
};

std::string systemsFile(const Fixture& f, const char* name) {
    return f.folder.file(std::string("sistemi/") + name);
}

const std::map<QString, Path>& paths() {
    static const std::map<QString, Path> table{
        {"Salva come onto an existing name, Sì",
         {[](Fixture& f) { f.folder.write("sistemi/esiste.dvx", "a file of the user's"); },
          [](Fixture& f) { f.trigger("menusalvacome"); },
          [](Fixture& f) -> std::vector<ModalDriver::Step> {
              return {chooseFile(systemsFile(f, "esiste.dvx")), pressStandard(QMessageBox::Yes)};
          },
          [](Fixture& f) {
              return f.folder.read("sistemi/esiste.dvx") != "a file of the user's";
          }}},
        {"the save question, Sì, then a name",
         {[](Fixture& f) {
              // A system begun again from nothing: Salva asks for a name.
              f.window->findChild<QPushButton*>("cmdCancella")->click();
              f.makeWork();
          },
          [](Fixture& f) { f.window->findChild<QPushButton*>("cmdCancella")->click(); },
          [](Fixture& f) -> std::vector<ModalDriver::Step> {
              return {pressStandard(QMessageBox::Yes), chooseFile(systemsFile(f, "nuovo2.dvx"))};
          },
          [](Fixture& f) {
              return f.saved("nuovo2.dvx") && f.app.system.sistema.countInPlay == 0;
          }}},
        {"an adaptation, Sì to the shuffle",
         {[](Fixture& f) { f.selectNumbers(12); },
          [](Fixture& f) {
              f.window->findChild<QPushButton*>("cmdAdatta")->click();
              QWidget* adatta = nullptr;
              for (auto* w : QApplication::topLevelWidgets()) {
                  if (w->objectName() == QLatin1String("frmAdatta") && w->isVisible()) {
                      adatta = w;
                  }
              }
              QVERIFY(adatta != nullptr);
              auto* list = adatta->findChild<QListWidget*>(QStringLiteral("listbox"));
              const auto found =
                  list->findItems(QStringLiteral("12 numeri garanzia 9"), Qt::MatchContains);
              QVERIFY(!found.isEmpty());
              list->setCurrentItem(found.front());
              adatta->findChild<QPushButton*>(QStringLiteral("cmdAdatta"))->click();
          },
          [](Fixture&) -> std::vector<ModalDriver::Step> {
              return {pressStandard(QMessageBox::Yes)};
          },
          [](Fixture& f) { return f.app.system.developed() && !f.windowOpen("frmAdatta"); }}},
    };
    return table;
}

} // namespace

class TestFocusBack : public QObject {
    Q_OBJECT
private slots:
    void theMainWindowTakesKeysAfterNestedDialogs_data();
    void theMainWindowTakesKeysAfterNestedDialogs();
};

void TestFocusBack::theMainWindowTakesKeysAfterNestedDialogs_data() {
    QTest::addColumn<QString>("path");
    for (const auto& [name, path] : paths()) {
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestFocusBack::theMainWindowTakesKeysAfterNestedDialogs() {
    QFETCH(QString, path);
    const auto& p = paths().at(path);
    QtPlatform platform(QStringLiteral("Decaventrix"));
    Fixture f(platform);
    platform.setDialogParent(f.window.get()); // as the program does
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    p.prepare(f);
    {
        const auto steps = p.steps(f);
        ModalDriver driver(steps);
        p.run(f);
        QTRY_VERIFY(p.done(f));
        QVERIFY(driver.allAnswered());
        for (const auto& seen : driver.seen()) {
            // Every box shows its whole title (the file dialog's overwrite
            // box names the dialog, "Salva con nome").
            if (seen.kind == QLatin1String("box")) {
                QVERIFY2(seen.width >=
                             std::min(messageBoxWidthForTitle(seen.title),
                                      f.window->screen()->availableGeometry().width() * 9 / 10),
                         qPrintable(seen.title));
            }
        }
        QCOMPARE(driver.seen().size(), steps.size());
    }

    QTRY_COMPARE(QApplication::activeWindow(), f.window.get());
    // Ctrl+O (the desktop's Open) as the user presses it next: to whatever
    // window has the input.
    ModalDriver open({[](QWidget& dialog) { dialog.close(); }});
    QTest::keySequence(QApplication::activeWindow(), QKeySequence::Open);
    QTRY_VERIFY(!open.seen().empty());
    // Apri's dialog, or first the question about a system no file holds.
    const auto& first = open.seen().front();
    QVERIFY2(first.title == QLatin1String("Apri") ||
                 first.text == QStringLiteral("Il sistema non è stato salvato. Salvarlo?"),
             qPrintable(first.title + ": " + first.text));
}

QTEST_MAIN(TestFocusBack)
#include "test_focus_back.moc"
