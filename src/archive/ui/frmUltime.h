#pragma once
// The last ten draws of the archive, the last first: a modeless window beside
// the main window (Escape closes it), shown again when the archive changes.

#include <QDialog>

class QListWidget;

namespace dvx {

struct AppState;
struct WindowContext;

class frmUltime final : public QDialog {
    Q_OBJECT
public:
    explicit frmUltime(const AppState& app, QWidget* parent = nullptr);

public slots:
    // The archive changed (an update): show its last draws again.
    void archiveChanged();

private:
    const AppState& app_;
    QListWidget* lst_ = nullptr;
};

// Opens the window, or raises it when it is open.
void openUltime(WindowContext& context);

} // namespace dvx
