#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <chrono>

class QWidget;

namespace platform {

// Ignores the clicks and keys a window is given in its first moments on
// screen. A window that opens by itself in the middle of play opens under
// the player's pointer; a click meant for the board a moment earlier must not
// answer it before the player has seen it.
class InputGrace : public QObject {
public:
    static constexpr std::chrono::milliseconds kDefault{400};

    // Watches `window` and every control it holds at this moment.
    explicit InputGrace(QWidget* window, std::chrono::milliseconds grace = kDefault);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool settling() const;

    QWidget* window_;
    std::chrono::milliseconds grace_;
    QElapsedTimer shown_;
};

}  // namespace platform
