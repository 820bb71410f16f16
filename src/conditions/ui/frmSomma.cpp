/*
 * Edits the sum condition with two masked fields for the range, the minimum and maximum the
 * numbers in play allow, and the on/off switch. The limits are computed once in the constructor.
 * Without them the fields stay empty and exec returns Rejected without showing anything. Closing
 * runs closeSumRange, shows each problem it reports and refuses to close while any remain. Enter
 * hops between the two fields, and a field's text is selected when it gains the focus.
 */
#include "frmSomma.h"

#include "ConditionCommon.h"
#include "ConditionDialog.h"
#include "Model.h"
#include "OnOffPair.h"
#include "Platform.h"
#include "QtText.h"
#include "SystemOps.h"
#include "ToggleLabels.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace dvx {

namespace {

QLineEdit* makeSumField(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // Three digit positions, each optional, with _ for blanks, so the text can hold gaps such as
    // 1_2. maskedFieldValue reads past those gaps.
    field->setInputMask(QStringLiteral("000;_"));
    field->setAlignment(Qt::AlignCenter);
    field->setFixedWidth(72);
    return field;
}

QLabel* makeLabel(QAnyStringView name, const QString& caption, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

frmSomma::frmSomma(SystemState& system, Platform& platform, QWidget* parent)
    : QDialog(parent), system_(system), platform_(platform) {
    setObjectName("frmSomma");

    auto* frameSomma = makeEditingFrame(QStringLiteral("frameSomma"), this);
    frame3_ =
        new OnOffPair(QStringLiteral("Condizione"), QStringLiteral("optCondSomma"), frameSomma);
    frame3_->onChoose = [this](int i) { optCondSomma_Click(i); };
    meDa_ = makeSumField("meDa", frameSomma);
    meA_ = makeSumField("meA", frameSomma);
    auto* labMin = makeLabel("labMin", QString(), frameSomma);
    auto* labMax = makeLabel("labMax", QString(), frameSomma);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    // Each field is named by the label before it.
    auto* labelDa = makeLabel("Label2", QStringLiteral("DA"), frameSomma);
    // Buddying lets each field be reached through its label and read by the label's caption.
    labelDa->setBuddy(meDa_);
    auto* labelA = makeLabel("Label1", QStringLiteral("A"), frameSomma);
    labelA->setBuddy(meA_);
    fields->addWidget(labelDa, 0, 0);
    fields->addWidget(meDa_, 0, 1);
    fields->addWidget(labelA, 0, 2);
    fields->addWidget(meA_, 0, 3);
    fields->addWidget(makeLabel("Label3", QStringLiteral("Minimo"), frameSomma), 1, 0);
    fields->addWidget(labMin, 1, 1, Qt::AlignCenter);
    fields->addWidget(makeLabel("Label4", QStringLiteral("Massimo"), frameSomma), 1, 2);
    fields->addWidget(labMax, 1, 3, Qt::AlignCenter);
    auto* frameLayout = new QVBoxLayout(frameSomma);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(frame3_);
    frameLayout->addLayout(fields);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addWidget(frameSomma);

    // Enter hands the focus over to the other field; focus selects it all.
    connect(meDa_, &QLineEdit::returnPressed, meA_, [this] { meA_->setFocus(); });
    connect(meA_, &QLineEdit::returnPressed, meDa_, [this] { meDa_->setFocus(); });
    // The dialog filters both fields' events so that eventFilter can select the text when a field
    // gains the focus.
    meDa_->installEventFilter(this);
    meA_->installEventFilter(this);

    frameSomma->setEnabled(conditionsEditable(system));
    // Rebuilt before sumLimits reads the numbers in play.
    rebuildNumbersInPlay(system);
    limits_ = sumLimits(system.sistema);
    // With fewer than 10 numbers in play there are no limits. Both labels and both fields then
    // stay empty, and exec will not show the dialog.
    if (limits_) {
        labMin->setText(QString::number(limits_->minimum));
        labMax->setText(QString::number(limits_->maximum));
        const auto shown = proposedSumFields(system.condizioni, *limits_);
        meDa_->setText(QString::number(shown.da));
        meA_->setText(QString::number(shown.a));
    }
    // Switch changes reach the state right away, unlike the fields, which are stored only on
    // close.
    optCondSomma_Click(optionOfSwitch(system.condizioni.sommaOn));
    setTabOrder(frame3_->option(kOptionOn), meDa_);
    setTabOrder(meDa_, meA_);
    // DA gets the focus first, and its event filter then selects its text.
    meDa_->setFocus();
    finishSetUp(*this, QStringLiteral("  Somma"));
}

int frmSomma::exec() {
    // Returning Rejected without showing the dialog still leaves the window hub to run its change
    // callback.
    if (!limits_) {
        return Rejected;
    }
    return QDialog::exec();
}

void frmSomma::optCondSomma_Click(int index) {
    system_.condizioni.sommaOn = switchOfOption(index);
    frame3_->showChosen(index);
}

bool frmSomma::closeChecks() {
    if (!limits_) {
        // With no limits there is nothing to check against, so closing is allowed.
        return true;
    }
    const auto outcome =
        closeSumRange(system_, meDa_->text().toStdString(), meA_->text().toStdString(), *limits_);
    // Each problem beeps and shows its own message box, in order, and moves the focus to the field
    // it names. When several checks fail, the field named by the last one keeps the focus.
    for (const auto& problem : outcome.problems) {
        platform_.beep();
        platform_.message(problem.text, problem.title, Icon::Exclamation, Buttons::Ok);
        (problem.focus == SumField::Da ? meDa_ : meA_)->setFocus();
    }
    return outcome.canClose();
}

void frmSomma::done(int result) {
    // Runs on accept and on reject alike, so even Escape or the close button is refused while a
    // check fails.
    if (!closeChecks()) {
        return;
    }
    QDialog::done(result);
}

// The cast below holds only because meDa_ and meA_ are the only objects that install this filter.
bool frmSomma::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        auto* field = static_cast<QLineEdit*>(watched);
        // A zero-delay timer runs selectAll once the pending events are handled. The field is the
        // timer's context, so the call is dropped if the field is destroyed first.
        QTimer::singleShot(0, field, &QLineEdit::selectAll);
    }
    // Passes on the base result, so the focus event still reaches the field.
    return QDialog::eventFilter(watched, event);
}

} // namespace dvx
