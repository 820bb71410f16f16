#pragma once
// The desktop's answers to what the program asks: Qt message and input
// boxes, file dialogs, the busy cursor and the clock.

#include "Platform.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace dvx {

// "Description|*.ext" as a Qt file dialog filter ("Description (*.ext)").
QString qtFileFilter(std::string_view filter);
// The extension a saved name gets when the user types none: "dvx" for
// "Description|*.dvx"; empty when the filter allows more than one.
QString qtDefaultSuffix(std::string_view filter);
// Texts break lines at CR, CR LF or LF.
QString qtMessageText(std::string_view text);
// The width a message box needs so the window manager can show its whole
// title: the title in the title-bar font, the icon and buttons of the frame.
int messageBoxWidthForTitle(const QString& title);

// Gives the input back to the window that opened a dialog once the dialog
// goes (the platform's boxes and file dialogs, the program's own windows,
// and the boxes those open in turn): without a window manager, or with a
// plain one, no window would be active and no key would reach the program.
// Also gives every message box, Qt's own included, the width its title
// needs.
class DialogWatch final : public QObject {
public:
    explicit DialogWatch(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class QtPlatform final : public Platform {
public:
    // programTitle titles the message boxes that come without a title. The
    // application, once there, gets the watch of DialogWatch over its dialogs.
    explicit QtPlatform(QString programTitle);

    // The window dialogs are centred on; none centres them on the screen.
    // Returns the previous one.
    QWidget* setDialogParent(QWidget* parent);

    Answer message(std::string_view text, std::string_view title, Icon icon,
                   Buttons buttons) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title,
                                     std::string_view defaultText) override;
    std::optional<std::string> openFileName(std::string_view folder,
                                            std::string_view filter) override;
    std::optional<std::string> saveFileName(std::string_view folder, std::string_view filter,
                                            std::string_view suggestedName) override;
    void beep() override;
    void setBusy(bool busy) override;
    bool openExternal(std::string_view fileOrAddress) override;
    std::int32_t secondsSinceMidnight() override;

private:
    QString title(std::string_view title) const;
    QWidget* dialogParent() const;

    QString programTitle_;
    QPointer<QWidget> parent_;
    DialogWatch dialogWatch_;
};

// While it lives, messages and file dialogs centre on window (a modeless
// window's own messages appear over it, not over the main window). Does
// nothing for a platform that shows no windows, such as the test recorder.
class ScopedDialogParent final {
public:
    ScopedDialogParent(Platform& platform, QWidget* window);
    ~ScopedDialogParent();
    ScopedDialogParent(const ScopedDialogParent&) = delete;
    ScopedDialogParent& operator=(const ScopedDialogParent&) = delete;

private:
    QtPlatform* platform_;
    QPointer<QWidget> previous_;
};

} // namespace dvx
