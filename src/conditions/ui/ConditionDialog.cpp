/*
 * Provides the two pieces every condition dialog shares: a named frame for its editing widgets,
 * and the final set-up step each dialog's constructor takes last.
 */
#include "ConditionDialog.h"

#include "QtFormSetup.h"

#include <QDialog>
#include <QFrame>

namespace dvx {

QFrame* makeEditingFrame(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

void finishSetUp(QDialog& dialog, const QString& caption) {
    dialog.setWindowTitle(caption);
    dialog.setModal(true);
    dialog.adjustSize();
    centreOnScreen(dialog);
}

} // namespace dvx
