/*
 * A group box holding two radio buttons, ON at index 0 and OFF at index 1, each made focusable on
 * its own and choosable with Enter by makeOptionClickable. A click reports the button's index to
 * onChoose, and showChosen restyles both buttons to show one of them chosen.
 */
#include "OnOffPair.h"

#include "OptionLook.h"

#include <QHBoxLayout>
#include <QRadioButton>

namespace dvx {

OnOffPair::OnOffPair(const QString& title, const QString& name, QWidget* parent)
    : QGroupBox(title, parent) {
    // The box's object name is fixed; the name argument only prefixes the buttons' names.
    setObjectName(QStringLiteral("Frame3"));
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(12);
    const std::array captions{QStringLiteral("ON"), QStringLiteral("OFF")};
    for (int i = 0; i < 2; ++i) {
        auto* button = new QRadioButton(captions[static_cast<std::size_t>(i)], this);
        button->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        button->setMinimumWidth(72);
        makeOptionClickable(button);
        // i is captured by value, so each button reports its own index; an unset onChoose ignores
        // the click.
        connect(button, &QRadioButton::clicked, this, [this, i] {
            if (onChoose) {
                onChoose(i);
            }
        });
        layout->addWidget(button);
        options_[static_cast<std::size_t>(i)] = button;
    }
    layout->addStretch();
}

void OnOffPair::showChosen(int chosen) {
    // onChoose is not called here. Because the buttons are not auto-exclusive, the checked state
    // changes only through this call.
    showChosenOption(options_, chosen);
}

} // namespace dvx
