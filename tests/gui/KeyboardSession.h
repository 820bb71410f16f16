#pragma once
// A person at the keyboard, in-process: keys go to the window that has the
// keyboard focus (a menu that is open, the message box in front), through
// the same path a desktop's key takes, so a key meets a disabled or blocked
// window exactly as it would there. A session is a list of steps, each
// waiting for a state of the program (a window in front, a file written)
// before pressing its keys; a step whose key opens a window with its own
// event loop (a message box, a file dialog) does not block the ones after
// it, which run inside that loop.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dvx::test {

// Presses a key on whatever has the keyboard focus; false when nothing has.
inline bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* target = QGuiApplication::focusWindow();
    if (target == nullptr) {
        qWarning("key %x pressed with nothing in front", key);
        return false;
    }
    QTest::keyClick(target, key, modifiers);
    return true;
}

// Types digits and plain letters one key at a time.
inline bool type(const QString& text) {
    for (const QChar c : text) {
        QWindow* target = QGuiApplication::focusWindow();
        if (target == nullptr) {
            return false;
        }
        QTest::keyClick(target, c.toLatin1());
    }
    return true;
}

// The window in front with the keyboard, as the program's own code sees it.
inline QWidget* front() {
    return QApplication::activeWindow();
}

inline bool frontIs(const QWidget* window) {
    return window != nullptr && front() == window;
}

inline bool frontIsNamed(const QString& objectName) {
    return front() != nullptr && front()->objectName() == objectName;
}

inline bool frontTitleStartsWith(const QString& title) {
    return front() != nullptr && front()->windowTitle().startsWith(title);
}

// The message box in front, or nullptr.
inline QMessageBox* frontMessage() {
    return qobject_cast<QMessageBox*>(front());
}

inline bool frontMessageSays(const QString& text) {
    const auto* box = frontMessage();
    return box != nullptr && box->text().contains(text);
}

inline bool menuOpen() {
    return QApplication::activePopupWidget() != nullptr;
}

class KeyboardSession final {
public:
    explicit KeyboardSession(int stepTimeoutMs = 20000) : state_(std::make_shared<State>()) {
        state_->stepTimeoutMs = stepTimeoutMs;
    }

    // Once ready() holds, act() presses its keys.
    KeyboardSession& step(QString what, std::function<bool()> ready, std::function<void()> act) {
        state_->steps.push_back({std::move(what), std::move(ready), std::move(act)});
        return *this;
    }

    void start() {
        state_->clock.start();
        schedule(state_);
    }

    bool over() const { return state_->steps.empty() || !state_->failure.isEmpty(); }
    // Empty when every step ran; else the step whose state never came.
    const QString& failure() const { return state_->failure; }

private:
    struct Step {
        QString what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    struct State {
        std::deque<Step> steps;
        QElapsedTimer clock;
        int stepTimeoutMs = 0;
        QString failure;
        std::vector<QPointer<QWidget>> fronts; // windows that had the keyboard, last on top
        std::vector<int> acting;               // event loop levels of the steps pressing keys
    };

    // A window manager gives the keyboard back to the window that had it
    // before the one that just closed, or to a modal window that opened as
    // the other closed (a file dialog after a question); the test platform
    // leaves nothing in front, so the session does it.
    static void handFocusBack(State& state) {
        auto& fronts = state.fronts;
        fronts.erase(std::remove_if(
                         fronts.begin(), fronts.end(),
                         [](const QPointer<QWidget>& w) { return w.isNull() || !w->isVisible(); }),
                     fronts.end());
        if (auto* window = QApplication::activeWindow()) {
            if (fronts.empty() || fronts.back() != window) {
                fronts.erase(std::remove(fronts.begin(), fronts.end(), window), fronts.end());
                fronts.emplace_back(window);
            }
        } else if (!fronts.empty() && QApplication::activePopupWidget() == nullptr) {
            QWidget* modal = QApplication::activeModalWidget();
            (modal != nullptr && modal->isVisible() ? modal : fronts.back().data())
                ->activateWindow();
        }
    }

    // Polls the next step's state; a fresh timer each time, so a step that
    // opens a window with its own event loop leaves the next one running.
    static void schedule(const std::shared_ptr<State>& state) {
        QTimer::singleShot(10, [state] { poll(state); });
    }

    static void poll(const std::shared_ptr<State>& state) {
        if (state->steps.empty() || !state->failure.isEmpty()) {
            return;
        }
        // Each key lets events run, and with them this poll: the next step
        // waits until the keys of the one before are all pressed, unless
        // they opened a window with its own event loop (the level rises).
        const int level = QThread::currentThread()->loopLevel();
        if (!state->acting.empty() && level <= state->acting.back()) {
            schedule(state);
            return;
        }
        handFocusBack(*state);
        auto& next = state->steps.front();
        if (!next.ready()) {
            if (state->clock.elapsed() > state->stepTimeoutMs) {
                state->failure = QStringLiteral("never came: ") + next.what + inFront();
                unwind();
                return;
            }
            schedule(state);
            return;
        }
        const auto act = std::move(next.act);
        state->steps.pop_front();
        schedule(state);
        state->acting.push_back(level);
        state->clock.restart();
        act();
        state->acting.pop_back();
        state->clock.restart();
    }

    // What had the keyboard when a step gave up.
    static QString inFront() {
        const auto* window = QApplication::activeWindow();
        const auto* focus = QApplication::focusWidget();
        return QStringLiteral(" (in front: %1 \"%2\", focus: %3 %4)")
            .arg(window ? window->objectName() : QStringLiteral("nothing"),
                 window ? window->windowTitle() : QString(),
                 focus ? focus->objectName() : QStringLiteral("nothing"),
                 focus ? QString::fromLatin1(focus->metaObject()->className()) : QString());
    }

    // After a failure, closes the menus and windows that hold an event loop
    // open, so the test gets control back and reports the failure.
    static void unwind() {
        while (auto* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        for (auto* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
                dialog->reject();
            }
        }
    }

    std::shared_ptr<State> state_;
};

} // namespace dvx::test
