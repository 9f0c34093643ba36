// Every text of every dialog fits: no label or button is smaller than its
// text, and none reaches past its window. CTest runs these cases at
// normal size and again with QT_SCALE_FACTOR=2.
#include "dialogs/AboutDialog.h"
#include "dialogs/ColourDepthWarning.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameRestoredNotice.h"
#include "dialogs/GraphicsLibraryDialog.h"
#include "dialogs/HighscoresDialog.h"
#include "dialogs/HowToPlayDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "dialogs/ProgramTexts.h"
#include "dialogs/StatisticsDialog.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

QString size_text(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// What a label needs for its text: the text's bounding box laid out in the
// label's room with the label's alignment and word wrap.
QString label_fault(const QLabel& label)
{
    // The room inside the label's frame and margins. The text's box is placed in it by alignment,
    // so containment also catches centred text that spills over on both sides.
    const QRect room = label.contentsRect();
    const int flags = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    const QRect needed = label.fontMetrics().boundingRect(room, flags, label.text());
    if (room.contains(needed))
        return {};
    return QStringLiteral("needs %1, has %2").arg(size_text(needed.size()), size_text(room.size()));
}

// A check box needs its box, the gap and its text; a push button its text
// and icon inside its frame.
QString button_fault(const QAbstractButton& button)
{
    // The size hint counts a check box's box and gap. For a push button it would also count the
    // style's padding, which the text can do without, so the need is worked out anew below.
    int needed = button.sizeHint().width();
    if (qobject_cast<const QPushButton*>(&button)) {
        // A text 40 wide in a frame 2 wide needs 40 + 2 * 2 = 44; an icon adds its own width.
        needed = button.fontMetrics().horizontalAdvance(button.text())
            + 2 * button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
        if (!button.icon().isNull())
            needed += button.iconSize().width();
    }
    if (needed <= button.width())
        return {};
    return QStringLiteral("needs a width of %1, has %2").arg(needed).arg(button.width());
}

QString place_fault(const QWidget& control, const QDialog& dialog)
{
    // A control may sit inside nested widgets, so its corner is mapped to the dialog before the
    // comparison. In a dialog 200 wide, a control 20 wide at 180 ends at 199 and just fits.
    const QRect place(control.mapTo(&dialog, QPoint(0, 0)), control.size());
    if (dialog.rect().contains(place))
        return {};
    return QStringLiteral("reaches past the window (%1,%2 to %3,%4 in %5)")
        .arg(place.left())
        .arg(place.top())
        .arg(place.right())
        .arg(place.bottom())
        .arg(size_text(dialog.size()));
}

// The texts a dialog shows cut, each with what is wrong: a label or a button
// too small for its text, or reaching past the window's edge.
QStringList cut_texts(const QDialog& dialog)
{
    QStringList faults;
    // Keeps only real faults, since the fault functions return an empty string when all is well.
    // One text can be noted twice, once for its size and once for its place.
    const auto note = [&](const QString& text, const QString& fault) {
        if (!fault.isEmpty())
            faults << QStringLiteral("\"%1\" %2").arg(text, fault);
    };
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        // Hidden labels are passed over, as a player never sees them cut.
        if (!label->isVisibleTo(&dialog) || label->text().isEmpty())
            continue;
        note(label->text(), label_fault(*label));
        note(label->text(), place_fault(*label, dialog));
    }
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&dialog) || button->text().isEmpty())
            continue;
        note(button->text(), button_fault(*button));
        note(button->text(), place_fault(*button, dialog));
    }
    return faults;
}

// Collects what the open dialogs show. A modal dialog holds up the code that opens it, so a test
// must call look_then before opening; the queued step then runs while the dialog is on screen.
class DialogTextTest : public StartedWindowFixture {
protected:
    // Looks at the next modal window while it is open, then lets `close` end it.
    void look_then(const std::function<void(QDialog*)>& close)
    {
        // close is captured by value because the step runs after look_then has returned.
        modal.then([this, close](QDialog* d) {
            seen << d->windowTitle();
            faults << cut_texts(*d);
            // Comes last, because the texts can only be measured while the dialog is open and laid
            // out.
            close(d);
        });
    }

    QStringList seen;
    QStringList faults;
};

// Ends a dialog by its OK button, as a player would. One without such a button is closed with
// result 1, so the test cannot hang on it.
void click_ok(QDialog* d)
{
    for (QPushButton* button : d->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK"))
            return button->click();
    d->done(1);
}

TEST_F(DialogTextTest, EveryLabelAndButtonOfEveryDialogShowsItsWholeText)
{
    start();
    // The largest 32-bit signed number, ten digits long.
    set_score(game(), 2147483647);  // the widest score there is
    // Each entry queues its answer first and opens the dialog second. In the other order the
    // opening call would wait for an answer that was never queued.
    const struct {
        const char* dialog;
        std::function<void()> open;
    } dialogs[] = {
        {"game over",
         [this] {
             look_then(click_ok);
             main_window->findChild<GameOverDialog*>()->show_end(2147483647);
         }},
        {"mode question",
         [this] {
             look_then([](QDialog* d) { control<QPushButton>(d, "noButton")->click(); });
             choose("difficultModeAction");
         }},
        {"restore notice",
         [this] {
             GameRestoredNotice notice(main_window.get());
             look_then(click_ok);
             notice.exec();
         }},
        {"colour-depth warning",
         [this] {
             ColourDepthWarning warning(main_window.get());
             look_then(click_ok);
             warning.exec();
         }},
        {"library explanation",
         [this] {
             // The function stands in for the screen's colour depth. With 24 the explanation
             // itself is looked at; the next entry gives 8, and going on then brings up the
             // refusal.
             GraphicsLibraryDialog explanation(main_window.get(), [] { return 24; });
             look_then([](QDialog* d) { d->done(2); });
             explanation.exec();
         }},
        {"message box of a refused library",
         [this] {
             // Takes away any observer of error boxes, so that a real message box opens and can be
             // measured.
             platform::observe_error_boxes({});
             GraphicsLibraryDialog explanation(main_window.get(), [] { return 8; });
             // This dialog's answer opens another one while it is still open. It is not noted in
             // seen, so only the message box counts as looked at.
             modal.then_opening_more([](QDialog* d) { control<QPushButton>(d, "goOnButton")->click(); });
             look_then([](QDialog* d) { d->done(0); });
             explanation.exec();
         }},
        {"name dialog",
         [this] {
             look_then([](QDialog* d) {
                 control<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Ann"));
                 click_ok(d);
             });
             main_window->findChild<PlayerNameDialog*>()->ask_name();
         }},
        {"posting dialog with its address hint",
         [this] {
             auto* dialog = main_window->findChild<PlayerNameDialog*>();
             // Set before the dialog opens, so that the hint about the letter outside ASCII is
             // there to be measured. The answer then puts in a plain address, and the dialog can
             // be closed with OK.
             control<QLineEdit>(dialog, "addressEdit")->setText(QString::fromUtf8("ann@exämple.org"));
             look_then([](QDialog* d) {
                 control<QLineEdit>(d, "addressEdit")->setText(QStringLiteral("ann@example.org"));
                 control<QLineEdit>(d, "countryEdit")->setText(QStringLiteral("Iceland"));
                 click_ok(d);
             });
             dialog->ask_contact();
         }},
        {"highscores",
         [this] {
             look_then(click_ok);
             choose("highscoresAction");
         }},
        {"about",
         [this] {
             look_then(click_ok);
             choose("aboutAction");
         }},
        {"statistics at their largest",
         [this] {
             GameStatistics statistics;
             // Three games, each with the largest values, fill the table with its widest numbers.
             for (int n = 0; n < 3; ++n)
                 statistics.add({GameMode::Difficult, 2147483647, 2147483647, true});
             look_then(click_ok);
             main_window->findChild<StatisticsDialog*>()->show_statistics(statistics, GameMode::Difficult);
         }},
        {"question before a reset of the statistics",
         [this] {
             modal.then_opening_more([](QDialog* d) {
                 // click returns only once the question it opens has been answered, and then the
                 // statistics dialog itself is closed.
                 control<QPushButton>(d, "resetButton")->click();
                 d->done(1);
             });
             look_then([](QDialog* d) { control<QPushButton>(d, "keepButton")->click(); });
             choose("statisticsAction");
         }},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.dialog);
        // Both lists belong to the fixture, so faults of one dialog would otherwise be counted
        // against the next.
        seen.clear();
        faults.clear();
        d.open();
        EXPECT_TRUE(modal.all_answered());
        // Without this count a dialog that never opened would pass, as it leaves no faults. A
        // second one looked at by mistake would fail too.
        EXPECT_EQ(seen.size(), 1);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

// How to play shows its text in the lines it was written in: none is wrapped.
TEST_F(DialogTextTest, HowToPlayKeepsEveryLineWhole)
{
    start();
    QStringList wrapped;
    int lines = 0;
    // The lambda may refer to the local variables, because choose returns only after the dialog
    // has closed.
    look_then([&](QDialog* d) {
        QPlainTextEdit* memo = control<QPlainTextEdit>(d, "helpText");
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
            // Called for its effect, not its result: a plain text document lays out its blocks
            // lazily, and a block not yet laid out has no valid line count.
            memo->document()->documentLayout()->blockBoundingRect(block);
            ++lines;
            // A line broken by the window's width has a count of 2 or more.
            if (block.layout()->lineCount() != 1)
                wrapped << block.text();
        }
        d->done(1);
    });
    choose("howToPlayAction");
    EXPECT_TRUE(modal.all_answered());
    // One block for each written line. This also keeps an empty help text from passing as
    // unwrapped.
    EXPECT_EQ(lines, HowToPlayDialog::help_lines(ProgramTexts::current()).size());
    EXPECT_TRUE(wrapped.isEmpty()) << wrapped.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
