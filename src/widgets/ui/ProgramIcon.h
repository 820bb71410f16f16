#pragma once
// The program's icon, built into the program: every window shows it, run
// from the build folder or installed, at every screen scale up to 256 px.

#include <QIcon>

namespace dvx {

QIcon programIcon();

} // namespace dvx
