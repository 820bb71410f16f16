#pragma once
// Answers the real modal boxes (message boxes, input boxes) the way a person
// does, one scripted step per box: a click on a button found by its caption,
// a text typed and Enter, Enter alone (the default button), Escape, or the
// close box. Each box is answered once,
// when it is the active modal window, and what it showed is noted.

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

namespace dvx::test {

enum class Ending { Press, Type, Return, Escape, CloseBox };

struct BoxStep {
    Ending ending = Ending::Press;
    QString value; // the caption to press, or the text to type
};

inline BoxStep press(QString caption) {
    return {Ending::Press, std::move(caption)};
}
inline BoxStep type(QString text) {
    return {Ending::Type, std::move(text)};
}

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    int width = 0;
};

class ModalAnswers final : public QObject {
public:
    explicit ModalAnswers(std::vector<BoxStep> steps) : steps_(std::move(steps)) {
        connect(&poll_, &QTimer::timeout, this, [this] { answerActiveBox(); });
        poll_.start(10);
    }

    const std::vector<SeenBox>& seen() const { return seen_; }
    bool allAnswered() const { return seen_.size() == steps_.size(); }
    // Empty unless a box came that the script did not expect, had no such
    // button, or did not go away when answered (it is then hidden, so the
    // test goes on to report it).
    const QString& problem() const { return problem_; }

private:
    static constexpr auto kGoneWithin = std::chrono::seconds(10);

    void answerActiveBox() {
        auto* box = QApplication::activeModalWidget();
        // Only boxes: a modal window of the program is not the script's.
        if (box == nullptr || !box->isVisible() ||
            (qobject_cast<QMessageBox*>(box) == nullptr &&
             qobject_cast<QInputDialog*>(box) == nullptr)) {
            return;
        }
        if (box->property("answeredByTest").toBool()) {
            if (answerDeadline_.hasExpired()) {
                problem_ +=
                    QStringLiteral("'%1' stayed after its answer; ").arg(box->windowTitle());
                box->hide();
            }
            return;
        }
        box->setProperty("answeredByTest", true);
        answerDeadline_ = QDeadlineTimer(kGoneWithin);
        note(*box);
        if (seen_.size() > steps_.size()) {
            problem_ += QStringLiteral("unexpected box '%1'; ").arg(box->windowTitle());
            box->hide();
            return;
        }
        act(*box, steps_[seen_.size() - 1]);
    }

    void note(QWidget& box) {
        SeenBox seen;
        seen.title = box.windowTitle();
        seen.width = box.width();
        if (auto* message = qobject_cast<QMessageBox*>(&box)) {
            seen.text = message->text();
            seen.icon = message->icon();
            for (auto* button : message->buttons()) {
                seen.buttons << button->text();
            }
        } else if (auto* input = qobject_cast<QInputDialog*>(&box)) {
            seen.text = input->labelText();
        }
        seen_.push_back(seen);
    }

    void act(QWidget& box, const BoxStep& step) {
        switch (step.ending) {
        case Ending::Press:
            for (auto* button : box.findChildren<QAbstractButton*>()) {
                if (button->text() == step.value && button->isVisible()) {
                    button->click();
                    return;
                }
            }
            problem_ +=
                QStringLiteral("no button '%1' on '%2'; ").arg(step.value, box.windowTitle());
            box.hide();
            return;
        case Ending::Type:
            if (auto* edit = box.findChild<QLineEdit*>()) {
                edit->selectAll();
                QTest::keyClicks(edit, step.value);
                QTest::keyClick(edit, Qt::Key_Return);
                return;
            }
            problem_ += QStringLiteral("nothing to type into on '%1'; ").arg(box.windowTitle());
            box.hide();
            return;
        case Ending::Return:
            QTest::keyClick(&box, Qt::Key_Return);
            return;
        case Ending::Escape:
            QTest::keyClick(&box, Qt::Key_Escape);
            return;
        case Ending::CloseBox:
            box.close();
            return;
        }
    }

    std::vector<BoxStep> steps_;
    std::vector<SeenBox> seen_;
    QString problem_;
    QDeadlineTimer answerDeadline_;
    QTimer poll_;
};

} // namespace dvx::test
