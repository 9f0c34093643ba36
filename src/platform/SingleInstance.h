#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace platform {

// One running copy per settings file: two copies would each save their own
// game and tables over the other's. The first start claims the file and
// listens; a second start on the same file asks the running copy to show
// its window and ends without touching any file. The claim is a lock the
// system lets go of when its process ends, however it ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Answer {
        Shown,     // the running copy brought its window to the front
        Running,   // it runs, but this desktop does not let it come to the front by itself
        NoAnswer,  // it holds the file but did not answer
    };

    explicit SingleInstance(const QString& settings_file);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process is now the one copy on the file, or when no
    // lock can be taken at all (the program then runs unguarded).
    bool claim();
    // For a start that could not claim: asks the running copy to show itself.
    Answer ask_running_copy_to_show();

    // Whether a program may bring its own window to the front on this desktop.
    static bool can_raise_windows();

signals:
    // A second start asks this copy to show its window.
    void show_requested();

private:
    void answer();

    QString lock_path_;
    QString socket_path_;
    int lock_fd_ = -1;
    QLocalServer server_;
};

}  // namespace platform
