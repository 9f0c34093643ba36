#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

// A modal window that nobody answers would hold a test forever: after a
// deadline the watchdog fails the running test and closes the window.
class ModalWatchdog {
public:
    static constexpr int kDeadlineMs = 10000;

    ModalWatchdog()
    {
        timer_.setInterval(100);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != watched_) {
            watched_ = modal;
            open_since_.start();
            return;
        }
        if (!watched_ || open_since_.elapsed() < kDeadlineMs)
            return;
        ADD_FAILURE() << "the modal window '" << watched_->windowTitle().toStdString() << "' was left open";
        if (auto* dialog = qobject_cast<QDialog*>(watched_.data()))
            dialog->done(QDialog::Rejected);
        else
            watched_->close();
        watched_ = nullptr;
    }

    QTimer timer_;
    QPointer<QWidget> watched_;
    QElapsedTimer open_since_;
};
