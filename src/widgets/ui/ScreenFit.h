#pragma once
// Keeps every window of the program on the screen it appears on: a window
// opens centred on the window that opened it where it fits there, is never
// larger than the screen's available area, and stays within that area when
// its content grows. One application-wide filter does it for all windows, the
// print preview and message boxes included, so no window places itself by
// hand.

#include <QObject>
#include <QRect>

#include <optional>

class QWidget;

namespace dvx {

// Where a window whose frame has the given size goes: centred on owner when
// there is one, else kept where it is (at), and then moved the least that
// brings it within available; never larger than available.
QRect fittedFrame(QSize frame, QPoint at, const std::optional<QRect>& owner,
                  const QRect& available);

class ScreenFit final : public QObject {
public:
    // Watches every window of the application while it lives.
    explicit ScreenFit(QObject* parent);
    ~ScreenFit() override;
    ScreenFit(const ScreenFit&) = delete;
    ScreenFit& operator=(const ScreenFit&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fitting_ = false;
};

// Fits window into its screen's available area as it opens: the
// filter's rule, for a window that has to be placed before it shows.
void fitOnScreen(QWidget& window, bool centreOnOwner);

} // namespace dvx
