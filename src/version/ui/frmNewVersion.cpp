/*
 * Builds a fixed-size dialog that shows the offer's local and remote versions in bold, a link to
 * the download page and a close button. The page address is stored as a property on the link label
 * and read back when the link is activated. lbURL_Click passes that address to the Platform and
 * accepts the dialog only if it opened; otherwise it shows a message with the address and the
 * window stays open. Each time the dialog is shown it is centred on screen.
 */
#include "frmNewVersion.h"

#include "NewVersion.h"
#include "Platform.h"
#include "QtFormSetup.h"
#include "QtPlatform.h"
#include "QtText.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace dvx {

frmNewVersion::frmNewVersion(Platform& platform, const NewVersionOffer& offer, QString pageAddress,
                             QWidget* parent)
    : QDialog(parent), platform_(platform) {
    setWindowTitle(qtText(kNewVersionCaption));

    lbLocalVersion_ = new QLabel(qtText(offer.localVersion));
    lbLocalVersion_->setObjectName(QStringLiteral("lbLocalVersion"));
    lbRemoteVersion_ = new QLabel(qtText(offer.remoteVersion));
    lbRemoteVersion_->setObjectName(QStringLiteral("lbRemoteVersion"));
    // Each label's own font is copied, made bold and set back, so only these two labels change.
    for (auto* label : {lbLocalVersion_, lbRemoteVersion_}) {
        auto font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    auto* versions = new QFormLayout;
    versions->addRow(qtText(kLocalVersionLabel), lbLocalVersion_);
    versions->addRow(qtText(kRemoteVersionLabel), lbRemoteVersion_);

    // The address is HTML-escaped once and used twice through the repeated %1, as the link target
    // and as the visible text.
    lbURL_ = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(pageAddress.toHtmlEscaped()));
    lbURL_->setObjectName(QStringLiteral("lbURL"));
    lbURL_->setToolTip(qtText(kOpenPageToolTip));
    lbURL_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lbURL_->setFocusPolicy(Qt::StrongFocus);
    // The raw, unescaped address is kept here so the click handler reads it back without parsing
    // the label's HTML.
    lbURL_->setProperty("address", pageAddress);
    // The link string passed by the signal is ignored; lbURL_Click reads the stored property
    // instead.
    connect(lbURL_, &QLabel::linkActivated, this, [this] { lbURL_Click(); });

    auto* close = new QPushButton(QStringLiteral("Chiudi"));
    close->setObjectName(QStringLiteral("cmdChiudi"));
    // Closing accepts the dialog, the same result as a successful open of the page.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(versions);
    layout->addWidget(lbURL_);
    layout->addWidget(close, 0, Qt::AlignRight);
    // Wide enough for the window manager to show the whole caption.
    layout->addItem(new QSpacerItem(messageBoxWidthForTitle(windowTitle()), 0));
    // The dialog's size follows the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The text the label shows, which is offer.localVersion as given at construction; it backs the
// read-only property.
QString frmNewVersion::localVersion() const {
    return lbLocalVersion_->text();
}

QString frmNewVersion::remoteVersion() const {
    return lbRemoteVersion_->text();
}

void frmNewVersion::showEvent(QShowEvent* event) {
    // The base handler runs first, then the dialog is centred on every show, not only the first
    // one.
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

void frmNewVersion::lbURL_Click() {
    const auto address = stdText(lbURL_->property("address").toString());
    if (!platform_.openExternal(address)) {
        // Closing would end the program with the address gone: keep the
        // window and give the address to copy.
        ScopedDialogParent messagesHere(platform_, this);
        platform_.message(noBrowserText(address), kNoBrowserTitle, Icon::Exclamation);
        return;
    }
    // Only reached when openExternal reported success.
    accept();
}

} // namespace dvx
