#pragma once
// The main window over a program folder of its own, filled with the shipped
// settings and matrices so it starts without a message; the platform is the
// test's (the recording fake, or the real one).

#include "AppState.h"
#include "ProgramPaths.h"
#include "ScratchFolder.h"
#include "frmMAIN.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

#include <filesystem>
#include <memory>

namespace dvx::test {

template <class PlatformType> struct MainWindowOverFolder {
    ScratchFolder folder;
    AppState app;
    PlatformType& platform;
    std::unique_ptr<frmMAIN> window;

    explicit MainWindowOverFolder(PlatformType& p) : platform(p) {
        app.programFolder = folder.folder();
        if (prepareProgramFolder(folder.folder(), DVX_SOURCE_DIR "/data")) {
            qFatal("no program folder");
        }
        restart();
    }
    // Whatever the test opened goes with it.
    ~MainWindowOverFolder() {
        for (auto* w : QApplication::topLevelWidgets()) {
            if (w != window.get() && w->isVisible()) {
                w->close();
            }
        }
    }

    // A new main window over the same program folder, as the next run.
    void restart() {
        window.reset();
        window = std::make_unique<frmMAIN>(app, platform);
        window->show();
    }

    void selectNumbers(int count) {
        for (int i = 0; i < count; ++i) {
            window->grnum_Click(i);
        }
    }
    // Numbers and a condition, as the user leaves them before developing.
    void makeWork() {
        selectNumbers(12);
        app.system.condizioni.sommaOn = kTrue;
        app.system.condizioni.somma = {60, 70};
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    void trigger(const char* name) { action(name)->trigger(); }
    bool saved(const char* name) const {
        return std::filesystem::exists(folder.file(std::string("sistemi/") + name));
    }
    bool windowOpen(const char* name) const {
        for (auto* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name) && w->isVisible()) {
                return true;
            }
        }
        return false;
    }
};

} // namespace dvx::test
