#pragma once
// Long work runs in a worker while the event loop goes on; meanwhile no
// other window may change what it copied or will write back (the system, the
// archive, the winning column). While the guard lives, every top-level window but the working one
// (and the windows opened after the guard, such as its progress dialog) is
// disabled; the guard enables again exactly those it disabled. The windows the
// working one belongs to stay enabled (it would go with them): a window that
// needs its owner to rest is window-modal, and Qt keeps the owner inactive.

#include <QPointer>
#include <QWidget>

#include <vector>

namespace dvx {

class LongWorkGuard final {
public:
    explicit LongWorkGuard(QWidget* working);
    ~LongWorkGuard();
    LongWorkGuard(const LongWorkGuard&) = delete;
    LongWorkGuard& operator=(const LongWorkGuard&) = delete;

private:
    std::vector<QPointer<QWidget>> disabled_;
};

} // namespace dvx
