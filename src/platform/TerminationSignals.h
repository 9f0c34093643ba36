#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal from the event loop. The
// handler itself only writes the signal's number into a pipe of its own; a
// socket notifier reads it in the main thread, where it is safe to save and
// quit. One instance at a time.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Whether the handlers are in place (the pipe could be made).
    bool installed() const { return notifier_ != nullptr; }

signals:
    void received(int signal_number);

private:
    void read_pending();

    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace platform
