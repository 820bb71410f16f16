/*
 * Keeps one running copy per key through a local socket. claim first tries to reach a running
 * server; when one answers, it sends a raise request and reports the key taken, and otherwise it
 * listens on the key itself. The listening side answers each request line with raiseRequested and
 * a reply, and bringProgramToFront picks the window to raise.
 */
#include "QtSingleInstance.h"

#include "InstanceKey.h"

#include <QApplication>
#include <QLocalSocket>
#include <QWidget>

#include <utility>

namespace dvx {

namespace {

// Each of the three waits in askRunningToRaise may last this long, so a silent server can delay a
// second start by up to 6000 ms.
constexpr int kTimeoutMs = 2000;

QByteArray bytes(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QtSingleInstance::QtSingleInstance(QString key, QObject* parent)
    : QObject(parent), key_(std::move(key)) {
    // Only the current user may connect to the socket.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &QtSingleInstance::answer);
}

bool QtSingleInstance::askRunningToRaise() const {
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (!socket.waitForConnected(kTimeoutMs)) {
        return false;
    }
    socket.write(bytes(kRaiseRequest));
    socket.waitForBytesWritten(kTimeoutMs);
    // Wait for the answer, so the first window is in front before this ends.
    socket.waitForReadyRead(kTimeoutMs);
    return true;
}

bool QtSingleInstance::claim() {
    if (key_.isEmpty()) {
        return true; // no private place for the key: run without the check
    }
    if (askRunningToRaise()) {
        return false;
    }
    if (server_.listen(key_)) {
        return true;
    }
    // Another start may have claimed the key meanwhile; otherwise the key is
    // left over from a program that did not end normally.
    if (askRunningToRaise()) {
        return false;
    }
    // Reached only when no running instance answered either time; the leftover socket entry is
    // removed so that the second listen can succeed.
    QLocalServer::removeServer(key_);
    return server_.listen(key_);
}

void QtSingleInstance::answer() {
    while (auto* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                // readLine keeps the line end, so the comparison includes it; lines that do not
                // match are read and dropped.
                if (socket->readLine() == bytes(kRaiseRequest)) {
                    emit raiseRequested();
                    socket->write(bytes(kRaisedReply));
                    socket->flush();
                }
            }
        });
    }
}

void bringProgramToFront(QWidget& mainWindow) {
    if (mainWindow.isVisible()) {
        mainWindow.setWindowState((mainWindow.windowState() & ~Qt::WindowMinimized) |
                                  Qt::WindowActive);
        mainWindow.showNormal();
        mainWindow.raise();
        mainWindow.activateWindow();
    }
    // A modal dialog, if there is one, goes in front. Before the main window shows, the last
    // visible top-level window found stands in for it.
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr && !mainWindow.isVisible()) {
        for (auto* window : QApplication::topLevelWidgets()) {
            if (window != &mainWindow && window->isVisible()) {
                front = window;
            }
        }
    }
    if (front != nullptr) {
        front->raise();
        front->activateWindow();
    }
}

} // namespace dvx
