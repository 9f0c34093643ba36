#pragma once

#include "engine/GameMode.h"
#include "scores/GameStatistics.h"

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

// The statistics of both game modes side by side, the mode in play marked,
// with a Reset that asks first.
class StatisticsDialog : public QDialog {
    Q_OBJECT
public:
    explicit StatisticsDialog(QWidget* owner);

    // Shows the numbers until the player closes the window; `playing` is
    // the mode of the game in progress.
    void show_statistics(const GameStatistics& statistics, GameMode playing);
    // The numbers shown from now on (after a reset).
    void show_numbers(const GameStatistics& statistics);

    // The controls of the numbers are named by mode and row
    // ("regularGames", "difficultAverage" ...).
    static constexpr std::array<const char*, 6> kRowNames{"Games", "FullBoards", "Best", "Average", "Total", "Longest"};

signals:
    // The player asked to reset the statistics and said yes to the question.
    void reset_confirmed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int kRows = static_cast<int>(kRowNames.size());
    using Column = std::array<QLabel*, kRows>;

    void add_column(int column, GameMode mode);
    void ask_to_reset();
    static QStringList values_of(const ModeStatistics& s);

    std::array<QLabel*, kGameModes.size()> headers_{};
    std::array<Column, kGameModes.size()> values_{};
    QPushButton* ok_button_ = nullptr;
};
