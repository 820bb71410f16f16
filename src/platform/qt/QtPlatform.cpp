#include "QtPlatform.h"
#include "QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTime>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <utility>

namespace dvx {

namespace {

QMessageBox::Icon qtIcon(Icon icon) {
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString qtFileFilter(std::string_view filter) {
    const auto bar = filter.find('|');
    if (bar == std::string_view::npos) {
        return qtText(filter);
    }
    auto description = qtText(filter.substr(0, bar)).trimmed();
    const auto pattern = qtText(filter.substr(bar + 1)).trimmed();
    // The description often names its pattern already: "File TXT (*.txt)".
    if (!description.contains(pattern)) {
        description += QLatin1String(" (") + pattern + QLatin1Char(')');
    }
    return description;
}

QString qtDefaultSuffix(std::string_view filter) {
    const auto bar = filter.find('|');
    const auto pattern =
        qtText(bar == std::string_view::npos ? filter : filter.substr(bar + 1)).trimmed();
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.contains(u';') ||
        pattern.indexOf(u'*', 1) >= 0 || pattern.contains(u'?')) {
        return {};
    }
    return pattern.mid(2);
}

QString qtMessageText(std::string_view text) {
    auto result = qtText(text);
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(u'\r', u'\n');
    return result;
}

int messageBoxWidthForTitle(const QString& title) {
    // Title bars often use a bold font a little larger than the dialog's;
    // the frame adds the window icon and the close button beside the title.
    auto font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.1);
    constexpr int kFrameAllowance = 120;
    return QFontMetrics(font).horizontalAdvance(title) + kFrameAllowance;
}

namespace {

// A message box sizes itself to its text alone; a spacer across its grid
// keeps it at least as wide as the title needs. Once per box.
void keepTitleVisible(QMessageBox& box) {
    static const char* const kDone = "dvxTitleRoom";
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr || box.property(kDone).toBool()) {
        return;
    }
    box.setProperty(kDone, true);
    int width = messageBoxWidthForTitle(box.windowTitle());
    if (const auto* screen = box.screen()) {
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    }
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

DialogWatch::DialogWatch(QObject* parent) : QObject(parent) {}

bool DialogWatch::eventFilter(QObject* watched, QEvent* event) {
    // Boxes Qt opens by itself (the file dialog's overwrite question) get
    // the room for their title too; the box sizes itself when it shows.
    if (event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched)) {
            keepTitleVisible(*box);
        }
        return false;
    }
    // A window hidden by the program, not one minimised by the user.
    if (event->type() != QEvent::Hide || event->spontaneous() || !watched->isWidgetType()) {
        return false;
    }
    auto* gone = static_cast<QWidget*>(watched);
    if (!gone->isWindow() || gone->parentWidget() == nullptr) {
        return false;
    }
    // Once the hide is through: the window system has then taken the focus
    // away, and a window shown meanwhile (the next box) keeps it.
    QPointer<QWidget> opener = gone->parentWidget()->window();
    QPointer<QWidget> hidden = gone;
    QTimer::singleShot(0, opener, [opener, hidden] {
        const auto* active = QApplication::activeWindow();
        const bool noneActive = active == nullptr || active == hidden || !active->isVisible();
        // A box shown meanwhile (the next question) is where the input goes.
        QWidget* target = QApplication::activeModalWidget();
        if (target == nullptr || target == hidden || !target->isVisible()) {
            target = opener;
        }
        if (target != nullptr && target->isVisible() && noneActive) {
            target->activateWindow();
        }
    });
    return false;
}

QtPlatform::QtPlatform(QString programTitle) : programTitle_(std::move(programTitle)) {
    if (auto* application = QCoreApplication::instance()) {
        application->installEventFilter(&dialogWatch_);
    }
}

QWidget* QtPlatform::setDialogParent(QWidget* parent) {
    QWidget* previous = parent_;
    parent_ = parent;
    return previous;
}

ScopedDialogParent::ScopedDialogParent(Platform& platform, QWidget* window)
    : platform_(dynamic_cast<QtPlatform*>(&platform)) {
    if (platform_ != nullptr) {
        previous_ = platform_->setDialogParent(window);
    }
}

ScopedDialogParent::~ScopedDialogParent() {
    if (platform_ != nullptr) {
        platform_->setDialogParent(previous_);
    }
}

QWidget* QtPlatform::dialogParent() const {
    // A dialog owned by a disabled window would be disabled with it (the
    // main window is, while long work runs): use the window in front then.
    if (parent_ != nullptr && parent_->isEnabled()) {
        return parent_;
    }
    return QApplication::activeWindow();
}

QString QtPlatform::title(std::string_view title) const {
    return title.empty() ? programTitle_ : qtText(title);
}

Answer QtPlatform::message(std::string_view text, std::string_view title, Icon icon,
                           Buttons buttons) {
    QMessageBox box(qtIcon(icon), this->title(title), qtMessageText(text), QMessageBox::NoButton,
                    dialogParent());
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case Buttons::YesNoDefaultNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    // Italian captions, whatever translations Qt finds.
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "&Annulla"},
        {QMessageBox::Yes, "&Sì"},
        {QMessageBox::No, "&No"}};
    for (const auto& [button, caption] : captions) {
        if (auto* b = box.button(button)) {
            b->setText(QString::fromUtf8(caption));
        }
    }
    // A path or an address in the text can be selected and copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    keepTitleVisible(box);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        break;
    }
    // Escape or the close box ends the box without a choice: a No on a
    // Yes/No box, the only answer on an OK box, a Cancel on the others.
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo) {
        return Answer::No;
    }
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<std::string> QtPlatform::input(std::string_view prompt, std::string_view title,
                                             std::string_view defaultText) {
    bool ok = false;
    const auto text =
        QInputDialog::getText(dialogParent(), this->title(title), qtMessageText(prompt),
                              QLineEdit::Normal, qtText(defaultText), &ok);
    if (!ok) {
        return std::nullopt;
    }
    return text.toStdString();
}

std::optional<std::string> QtPlatform::openFileName(std::string_view folder,
                                                    std::string_view filter) {
    const auto path = QFileDialog::getOpenFileName(dialogParent(), QStringLiteral("Apri"),
                                                   qtText(folder), qtFileFilter(filter));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

std::optional<std::string> QtPlatform::saveFileName(std::string_view folder,
                                                    std::string_view filter,
                                                    std::string_view suggestedName) {
    const auto start = QDir(qtText(folder)).filePath(qtText(suggestedName));
    QFileDialog dialog(dialogParent(), QStringLiteral("Salva con nome"), start,
                       qtFileFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without extension would not show in the open dialog later.
    dialog.setDefaultSuffix(qtDefaultSuffix(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const auto path = dialog.selectedFiles().constFirst();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path.toStdString();
}

void QtPlatform::beep() {
    QApplication::beep();
}

void QtPlatform::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

namespace {

// How long the desktop's launcher may take to say that nothing opens the
// target; one still running then has handed it to a program that stays in
// front (a browser started by the launcher itself).
constexpr int kLauncherVerdictMs = 2000;

// Runs the launcher and reads its verdict; Qt starts it detached and so
// counts "started" as "opened", even when no program takes the target.
bool openWithLauncher(const QString& launcher, const QUrl& url) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(launcher);
    process->setArguments(
        {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    // No pipes: what the launcher starts outlives them.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        return false;
    }
    if (process->waitForFinished(kLauncherVerdictMs)) {
        return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    }
    // A launcher still running holds what it opened: it outlives this call
    // and deletes itself when it ends.
    auto* running = process.release();
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

} // namespace

bool QtPlatform::openExternal(std::string_view fileOrAddress) {
    const auto target = qtText(fileOrAddress);
    const auto url =
        target.contains(QLatin1String("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
    // The launcher Qt itself would use on a Linux desktop, watched.
    const auto launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!launcher.isEmpty()) {
        return openWithLauncher(launcher, url);
    }
    return QDesktopServices::openUrl(url);
}

std::int32_t QtPlatform::secondsSinceMidnight() {
    return QTime::currentTime().msecsSinceStartOfDay() / 1000;
}

} // namespace dvx
