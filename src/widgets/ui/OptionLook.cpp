#include "OptionLook.h"

#include "SpokenNames.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QRadioButton>

namespace dvx {

namespace {

QString cssColour(const Rgb& c) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

Rgb rgbOf(const QColor& c) {
    return Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
               static_cast<std::uint8_t>(c.blue())};
}

// The pointing hand follows the enabled state, so a read-only part does not
// invite a click.
class PointerFollowsEnabled final : public QObject {
public:
    explicit PointerFollowsEnabled(QWidget* widget) : QObject(widget), widget_(*widget) {
        showPointer();
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange) {
            showPointer();
        }
        return false;
    }

private:
    void showPointer() {
        if (widget_.isEnabled()) {
            widget_.setCursor(Qt::PointingHandCursor);
        } else {
            widget_.unsetCursor();
        }
    }

    QWidget& widget_;
};

// Enter chooses the focused option as Space does; a radio button alone
// leaves Enter to its dialog.
class EnterChooses final : public QObject {
public:
    explicit EnterChooses(QRadioButton* option) : QObject(option), option_(*option) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                option_.click();
                return true;
            }
        }
        return false;
    }

private:
    QRadioButton& option_;
};

// Gives widget a Filter, named name among its children, unless it has one.
template <typename Filter, typename Widget> void installOnce(Widget* widget, const QString& name) {
    if (widget->template findChild<QObject*>(name, Qt::FindDirectChildrenOnly) == nullptr) {
        auto* filter = new Filter(widget);
        filter->setObjectName(name);
        widget->installEventFilter(filter);
    }
}

} // namespace

QString optionStyleSheet(const CellLook& look, const Rgb& focusMark) {
    // The frame is always there, clear unless focused, so focus moves no text.
    return QStringLiteral("QRadioButton { background: %1; color: %2; padding: 2px 8px;"
                          " border: 2px solid transparent; border-radius: 4px;"
                          " font-weight: %3; }"
                          " QRadioButton:focus { border: 2px dashed %4; }")
        .arg(cssColour(look.background), cssColour(look.text),
             look.bold ? QStringLiteral("bold") : QStringLiteral("normal"), cssColour(focusMark));
}

Rgb focusMarkOn(const Rgb& background, const QWidget& widget) {
    const auto palette = QApplication::palette(&widget);
    return focusMarkColour(background, rgbOf(palette.color(QPalette::Active, QPalette::Highlight)),
                           rgbOf(palette.color(QPalette::Active, QPalette::WindowText)));
}

void showChosenOption(std::span<QRadioButton* const> options, int chosen) {
    for (std::size_t i = 0; i < options.size(); ++i) {
        auto* option = options[i];
        const bool on = static_cast<int>(i) == chosen;
        // The platform's palette, not the option's, which its own style sheet
        // coloured when it was the chosen one.
        const auto palette = QApplication::palette(option);
        const CellLook other{rgbOf(palette.color(QPalette::Active, QPalette::Button)),
                             rgbOf(palette.color(QPalette::Disabled, QPalette::WindowText)), false};
        makeOptionClickable(option);
        option->setChecked(on);
        const CellLook look = on ? chosenOptionLook() : other;
        option->setStyleSheet(optionStyleSheet(look, focusMarkOn(look.background, *option)));
        // Colours alone say which is chosen, so the name says it too.
        option->setAccessibleName(withChoice(spokenText(option->text()), on));
    }
}

void showPointingHandWhileEnabled(QWidget* widget) {
    installOnce<PointerFollowsEnabled>(widget, QStringLiteral("pointerFollowsEnabled"));
}

void makeOptionClickable(QRadioButton* option) {
    // Qt makes a group of exclusive options one Tab stop, the chosen option,
    // which leaves the others out of the keyboard's reach. Each option is a
    // stop of its own; the group stays exclusive through showChosenOption,
    // which every choice ends in.
    option->setAutoExclusive(false);
    option->setFocusPolicy(Qt::StrongFocus);
    showPointingHandWhileEnabled(option);
    installOnce<EnterChooses>(option, QStringLiteral("enterChooses"));
}

} // namespace dvx
