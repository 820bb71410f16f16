#pragma once
// The note a check window shows, in place of nothing, while there is no
// developed system to check.

#include "CheckReadiness.h"
#include "QtText.h"

#include <QLabel>

namespace dvx {

inline QLabel* makeNoSystemNote(QWidget* parent) {
    auto* note = new QLabel(qtText(kNoSystemNote), parent);
    note->setObjectName(QStringLiteral("lblSistema"));
    note->setStyleSheet(QStringLiteral("QLabel { color: rgb(192,0,0); font-weight: bold; }"));
    return note;
}

} // namespace dvx
