#include "dialogs/StatisticsDialog.h"

#include "platform/DialogLayout.h"
#include "platform/InputGrace.h"
#include "platform/UiFont.h"
#include "protocol/CoreText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kColumnGap = 24;
const char* const kRowTexts[] = {
    QT_TRANSLATE_NOOP("StatisticsDialog", "Games played"),
    QT_TRANSLATE_NOOP("StatisticsDialog", "Games ended with a full board"),
    QT_TRANSLATE_NOOP("StatisticsDialog", "Best score"),
    QT_TRANSLATE_NOOP("StatisticsDialog", "Average score"),
    QT_TRANSLATE_NOOP("StatisticsDialog", "Total score"),
    QT_TRANSLATE_NOOP("StatisticsDialog", "Longest game (moves)"),
};

int index_of(GameMode mode)
{
    return mode == GameMode::Regular ? 0 : 1;
}
}  // namespace

StatisticsDialog::StatisticsDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("StatisticsDialog"));
    setFont(platform::ui_font());
    setWindowTitle(tr("Statistics"));

    auto* table = new QGridLayout;
    table->setHorizontalSpacing(kColumnGap);
    for (int row = 0; row < kRows; ++row)
        table->addWidget(new QLabel(tr(kRowTexts[row]), this), row + 1, 0);
    for (const GameMode mode : kGameModes) {
        const int column = index_of(mode) + 1;
        const QString name = core_text::to_qt(mode_name(mode));
        headers_.at(index_of(mode))
            = new QLabel(mode == GameMode::Regular ? tr("Regular mode") : tr("Difficult mode"), this);
        table->addWidget(headers_.at(index_of(mode)), 0, column, Qt::AlignRight);
        for (int row = 0; row < kRows; ++row) {
            auto* value = new QLabel(this);
            value->setObjectName(name + QLatin1String(kRowNames.at(row)));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->addWidget(value, row + 1, column);
            values_.at(index_of(mode)).at(row) = value;
        }
    }

    auto* reset_button = new QPushButton(tr("Reset..."), this);
    reset_button->setObjectName(QStringLiteral("resetButton"));
    reset_button->setAutoDefault(false);
    connect(reset_button, &QPushButton::clicked, this, &StatisticsDialog::ask_to_reset);
    ok_button_ = new QPushButton(tr("OK"), this);
    ok_button_->setObjectName(QStringLiteral("okButton"));
    ok_button_->setDefault(true);
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset_button);
    buttons->addStretch();
    buttons->addWidget(ok_button_);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(table);
    whole->addSpacing(8);
    whole->addLayout(buttons);
    // As large as the texts of the language and the font at hand need, no larger.
    whole->setSizeConstraint(QLayout::SetFixedSize);
    show_numbers(GameStatistics());
}

void StatisticsDialog::show_statistics(const GameStatistics& statistics, GameMode playing)
{
    show_numbers(statistics);
    // The mode in play stands out.
    for (const GameMode mode : kGameModes) {
        QFont font = headers_.at(index_of(mode))->font();
        font.setBold(mode == playing);
        headers_.at(index_of(mode))->setFont(font);
    }
    exec();
}

void StatisticsDialog::show_numbers(const GameStatistics& statistics)
{
    for (const GameMode mode : kGameModes) {
        const QStringList texts = values_of(statistics.of(mode));
        for (int row = 0; row < kRows; ++row)
            values_.at(index_of(mode)).at(row)->setText(texts.at(row));
    }
}

// The numbers in the player's own way of writing them; the average with one decimal.
QStringList StatisticsDialog::values_of(const ModeStatistics& s)
{
    const QLocale locale;
    return {locale.toString(s.games), locale.toString(s.full_boards),
            locale.toString(s.best),  locale.toString(s.average(), 'f', 1),
            locale.toString(s.total), locale.toString(s.longest)};
}

// No is the default: a Return meant for something else keeps the numbers.
void StatisticsDialog::ask_to_reset()
{
    QMessageBox question(QMessageBox::Question, tr("Reset Statistics"),
                         tr("Reset the statistics of both game modes to zero? This cannot be undone."),
                         QMessageBox::NoButton, this);
    question.setObjectName(QStringLiteral("resetQuestion"));
    QPushButton* reset = question.addButton(tr("Reset"), QMessageBox::DestructiveRole);
    reset->setObjectName(QStringLiteral("confirmResetButton"));
    QPushButton* keep = question.addButton(tr("Keep"), QMessageBox::RejectRole);
    keep->setObjectName(QStringLiteral("keepButton"));
    question.setDefaultButton(keep);
    question.setEscapeButton(keep);
    new platform::InputGrace(&question);
    question.exec();
    if (question.clickedButton() != reset)
        return;
    emit reset_confirmed();
    ok_button_->setFocus();
}

void StatisticsDialog::showEvent(QShowEvent* event)
{
    if (parentWidget())
        platform::place_on_screen(this, parentWidget()->pos() + QPoint(10, 75));
    ok_button_->setFocus();
    QDialog::showEvent(event);
}
