#pragma once

#include <QApplication>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

// Answers the modal windows a test opens, in the order they open, each with
// the next queued answer. A window nobody expected is noted and closed, so a
// test fails instead of hanging.
class ModalAnswerer {
public:
    using Answer = std::function<void(QDialog*)>;

    ModalAnswerer()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    void then(Answer answer) { answers_.push_back({std::move(answer), false}); }
    // For an answer that opens further modal windows itself: it runs from a
    // fresh event, because the timer does not fire while its own call runs.
    void then_opening_more(Answer answer) { answers_.push_back({std::move(answer), true}); }
    void then_result(int result)
    {
        then([result](QDialog* dialog) { dialog->done(result); });
    }
    bool all_answered() const { return answers_.empty(); }

    QStringList titles;      // of every modal window seen, in order
    QStringList unexpected;  // titles of windows that had no answer waiting

private:
    // A window answered once counts as new only after it has closed: the
    // window under a nested one that just closed is still the one answered.
    void look()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered_.contains(dialog))
            return;
        answered_.push_back(dialog);
        QObject::connect(
            dialog, &QDialog::finished, dialog, [this, dialog] { answered_.removeAll(dialog); },
            Qt::SingleShotConnection);
        titles << dialog->windowTitle();
        if (answers_.empty()) {
            unexpected << dialog->windowTitle();
            dialog->done(QDialog::Rejected);
            return;
        }
        Queued next = std::move(answers_.front());
        answers_.pop_front();
        if (!next.opens_more) {
            next.answer(dialog);
            return;
        }
        QPointer<QDialog> target = dialog;
        QTimer::singleShot(0, [answer = std::move(next.answer), target] {
            if (target)
                answer(target);
        });
    }

    struct Queued {
        Answer answer;
        bool opens_more;
    };

    QTimer timer_;
    std::deque<Queued> answers_;
    QList<QPointer<QDialog>> answered_;  // shown and answered, not closed yet
};
