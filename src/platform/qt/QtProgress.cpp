#include "QtProgress.h"
#include "QtText.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

namespace dvx {

QtProgress::QtProgress(const ProgressView& view)
    : window_(view.window), bar_(view.bar), alarm_(view.alarm) {}

void QtProgress::setPercent(int percent) {
    // The work holds the window thread: the bar shows only if painted now.
    if (bar_ && bar_->value() != percent) {
        bar_->setValue(percent);
        bar_->repaint();
    }
}

void QtProgress::setCaption(std::string_view caption) {
    if (window_) {
        window_->setWindowTitle(qtText(caption));
    }
}

void QtProgress::setAlarm(std::string_view text) {
    if (alarm_) {
        alarm_->setText(qtText(text));
    }
}

} // namespace dvx
