#pragma once
// Announces a newer version on the server: both version numbers of the
// offer and the link to the download page. Closing it ends the program.

#include "NewVersion.h"

#include <QDialog>

class QLabel;

namespace dvx {

class Platform;

class frmNewVersion final : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString localVersion READ localVersion CONSTANT)
    Q_PROPERTY(QString remoteVersion READ remoteVersion CONSTANT)
public:
    frmNewVersion(Platform& platform, const NewVersionOffer& offer, QString pageAddress,
                  QWidget* parent = nullptr);

    QString localVersion() const;
    QString remoteVersion() const;

    // Opens the download page, then closes the window; when no program can
    // open it, says so with the address and stays.
    void lbURL_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Platform& platform_;
    QLabel* lbLocalVersion_ = nullptr;
    QLabel* lbRemoteVersion_ = nullptr;
    QLabel* lbURL_ = nullptr;
};

} // namespace dvx
