#pragma once
// One running program per user and program folder: a second start asks the
// first to bring its main window to the front and ends.

#include <QLocalServer>
#include <QObject>
#include <QString>

class QWidget;

namespace dvx {

class QtSingleInstance final : public QObject {
    Q_OBJECT
public:
    explicit QtSingleInstance(QString key, QObject* parent = nullptr);

    // Claims the key (a socket path, see instanceKey). False when another
    // instance holds it; that instance has then been asked to come to the
    // front. An empty key claims nothing and gives true.
    bool claim();

signals:
    void raiseRequested();

private:
    bool askRunningToRaise() const;
    void answer();

    QString key_;
    QLocalServer server_;
};

// What a second start brings to the front: the main window once it shows,
// restored if minimised, and a dialog in front of it; before the main window
// shows (the splash, the new-version window) the window that is showing,
// never the main window the user cannot use yet.
void bringProgramToFront(QWidget& mainWindow);

} // namespace dvx
