#pragma once
// A button of the test's own on a window. A click sent through the window
// system, as a user's click is, reaches it only while the window takes input:
// not while a modal window blocks it, nor while it is disabled.

#include <QPushButton>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace dvx::test {

class ClickProbe final {
public:
    // On the window, or on area (a widget of the window that fills its
    // client part, such as a main window's central widget).
    explicit ClickProbe(QWidget& window, QWidget* area = nullptr)
        : window_(window),
          button_(new QPushButton(QStringLiteral("probe"), area != nullptr ? area : &window)) {
        button_->setGeometry(0, 0, 40, 20);
        button_->raise();
        QObject::connect(button_, &QPushButton::clicked, [this] { ++clicks_; });
    }

    bool windowTakesClicks() {
        const int before = clicks_;
        QTest::mouseClick(window_.windowHandle(), Qt::LeftButton, {},
                          button_->mapTo(&window_, button_->rect().center()));
        return clicks_ > before;
    }

private:
    QWidget& window_;
    QPushButton* button_;
    int clicks_ = 0;
};

} // namespace dvx::test
