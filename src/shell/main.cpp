// decaventrix: the desktop program.

#include "AppState.h"
#include "ArchiveFile.h"
#include "InstanceKey.h"
#include "ProgramIcon.h"
#include "ProgramInfo.h"
#include "ProgramLocation.h"
#include "ProgramPaths.h"
#include "QtItalianTexts.h"
#include "QtPlatform.h"
#include "QtSingleInstance.h"
#include "QtVersionCheck.h"
#include "ServerAddress.h"
#include "ShippedFiles.h"
#include "StaleDownloads.h"
#include "TemporaryFolder.h"
#include "VersionWindows.h"
#include "frmMAIN.h"
#include "frmSplash.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIcon>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include <filesystem>

namespace {

// Of the start-up's time limit, what showing the main window may take once
// the version check has ended.
constexpr std::chrono::milliseconds kTimeToShowTheWindow{500};

// Lets the event loop run for ms milliseconds, or until the splash closes
// (a click or a key deletes it).
void timedWait(int ms, const QPointer<QWidget>& splash) {
    if (!splash || !splash->isVisible()) {
        return;
    }
    QEventLoop wait;
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    QObject::connect(splash, &QObject::destroyed, &wait, &QEventLoop::quit);
    wait.exec();
}

// Quits a wait once the window it watches is on screen.
class ExposedWatch final : public QObject {
public:
    ExposedWatch(QWindow* window, QEventLoop& wait) : window_(window), wait_(wait) {
        window_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_->isExposed()) {
            wait_.quit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow* window_;
    QEventLoop& wait_;
};

// Lets the event loop run until the splash is on screen, so it shows while
// the main window is built; never beyond ms.
void waitUntilShown(int ms, const QPointer<QWidget>& splash) {
    QWindow* window = splash ? splash->windowHandle() : nullptr;
    if (window == nullptr || window->isExposed()) {
        return;
    }
    QEventLoop wait;
    const ExposedWatch watch(window, wait);
    QTimer::singleShot(ms, &wait, &QEventLoop::quit);
    QObject::connect(splash, &QObject::destroyed, &wait, &QEventLoop::quit);
    wait.exec();
}

std::filesystem::path fromQt(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

} // namespace

int main(int argc, char** argv) {
    // However silent the version server, the main window shows within the
    // limit from here.
    const QDeadlineTimer versionCheckDeadline(dvx::kVersionCheckLimit - kTimeToShowTheWindow);
    QApplication application(argc, argv);
    QApplication::setApplicationName(
        QString::fromUtf8(dvx::kProgramTitle.data(), dvx::kProgramTitle.size()));
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    // The installed desktop entry names the program's windows; their icon
    // comes with the program, wherever it runs from.
    QGuiApplication::setDesktopFileName(QStringLiteral("decaventrix"));
    QApplication::setWindowIcon(dvx::programIcon());
    dvx::installItalianQtTexts(application);

    dvx::AppState app;
    const auto location = dvx::locateProgram(
        fromQt(QCoreApplication::applicationDirPath()),
        fromQt(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    const auto folderError = dvx::prepareProgramFolder(location.folder, location.shippedData);
    app.programFolder = dvx::programFolderText(location.folder);
    const auto server = dvx::serverSettingFromEnvironment();
    app.serverAddress = server.address;

    dvx::QtSingleInstance instance(QString::fromStdString(dvx::instanceKey(app.programFolder)));
    if (!instance.claim()) {
        return 0;
    }
    // Downloads of a program that was killed meanwhile, and of earlier
    // versions, which used the system's temporary folder.
    if (std::string downloads; !dvx::privateDownloadFolder(downloads)) {
        dvx::removeStaleDownloads(downloads);
    }
    dvx::removeStaleDownloads(dvx::temporaryFolder());

    dvx::QtPlatform platform(QApplication::applicationName());

    // Said before the main window reads its settings (a file it then finds
    // missing is a consequence, and the cause comes first) and before the
    // splash, which would stand in front of the message.
    if (folderError) {
        platform.message(dvx::programFolderProblem(location.folder, folderError), {},
                         dvx::Icon::None, dvx::Buttons::Ok);
    }
    if (!server.refused.empty()) {
        platform.message(dvx::refusedServerMessage(server.refused), {}, dvx::Icon::Exclamation,
                         dvx::Buttons::Ok);
    }

    // Closing the splash early must not end the program before the main
    // window shows.
    QApplication::setQuitOnLastWindowClosed(false);
    QPointer<QWidget> splash = new dvx::frmSplash;
    splash->show();
    splash->activateWindow(); // so a key closes it too
    waitUntilShown(1000, splash);

    // The server is asked now; the answer is awaited once the main window is
    // built and the splash has had its second, never beyond the check's limit.
    dvx::QtVersionCheck versionCheck({app.serverAddress, dvx::versionText(), versionCheckDeadline});
    versionCheck.start();

    dvx::frmMAIN window(app, platform);
    platform.setDialogParent(&window);
    QObject::connect(&instance, &dvx::QtSingleInstance::raiseRequested, &window,
                     [&window] { dvx::bringProgramToFront(window); });

    timedWait(1000, splash);
    if (const auto offer = versionCheck.finish(platform)) {
        if (splash) {
            splash->close();
        }
        dvx::announceNewVersion(offer, platform, app.serverAddress);
        return 0;
    }
    if (splash) {
        splash->close();
    }
    while (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
    window.show();
    QApplication::setQuitOnLastWindowClosed(true);
    window.resetSystem(false);
    dvx::LoadArchivioDVX(dvx::archivePath(app.programFolder), app.archivio, platform);
    return QApplication::exec();
}
