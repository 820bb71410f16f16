#pragma once
// Progress of short work that runs on the window thread (a single check, an
// adaptation), shown in the parts of a window. Long work runs in a worker
// instead (QtProgressWorker) and shows its progress through the same view.

#include "Progress.h"

#include <QPointer>

class QLabel;
class QProgressBar;
class QWidget;

namespace dvx {

// The parts of a window a progress writes to.
struct ProgressView {
    QWidget* window = nullptr; // its caption follows setCaption
    QProgressBar* bar = nullptr;
    QLabel* alarm = nullptr;
};

class QtProgress final : public Progress {
public:
    explicit QtProgress(const ProgressView& view);

    void setPercent(int percent) override;
    void setCaption(std::string_view caption) override;
    void setAlarm(std::string_view text) override;

private:
    QPointer<QWidget> window_;
    QPointer<QProgressBar> bar_;
    QPointer<QLabel> alarm_;
};

} // namespace dvx
