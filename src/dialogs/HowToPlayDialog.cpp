/*
 * Shows a short manual in a window of fixed size, with one button that closes it and one that
 * opens the HTML manual on the desktop. The constructor builds the text once through help_lines(),
 * which frames the translated paragraphs with the version line above and the website and e-mail
 * lines below. The text is taller than the area around it, so the scroll area moves it, and
 * showEvent() sets the starting offset on the first showing only. The manual is looked up at each
 * click, so nothing about it is kept in the window.
 */
#include "dialogs/HowToPlayDialog.h"

#include "platform/DialogLayout.h"
#include "platform/InstallFolders.h"
#include "platform/ShellOpen.h"
#include "platform/UiFont.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// One message per paragraph, its lines broken where the text is to break;
// the paragraphs stand an empty line apart.
const char* const kParagraphs[] = {
    QT_TRANSLATE_NOOP("HowToPlayDialog",
                      "This is just a short manual to get you started. For a more comprehensive\n"
                      "introduction take a look at the Manual.htm in the main Orbeline directory or\n"
                      "simply press the button below."),
    QT_TRANSLATE_NOOP("HowToPlayDialog", "RULES:"),
    QT_TRANSLATE_NOOP("HowToPlayDialog",
                      "Orbeline is a single player, highscore-oriented boardgame for the Linux\n"
                      "desktop. "),
    QT_TRANSLATE_NOOP("HowToPlayDialog",
                      "The aim is to align more than four balls of the same color into one\n"
                      "horizontal, vertical or diagonal row making them disappear and scoring\n"
                      "points. You can even post your Highscore to the Orbeline website."),
    QT_TRANSLATE_NOOP("HowToPlayDialog",
                      "To move a ball, point to it and click, then point and click on the\n"
                      "destination square."),
    QT_TRANSLATE_NOOP("HowToPlayDialog",
                      "Three new balls appear every round that you don't manage to align more\n"
                      "than four balls, so the board fills up quickly. Aligning more than five\n"
                      "balls scores more points, but it is risky. You might not be able to\n"
                      "complete the row if (by bad luck) a new ball appears in an unsuitable\n"
                      "place."),
    QT_TRANSLATE_NOOP("HowToPlayDialog",
                      "After some time (depending on your playing skill and luck) the board\n"
                      "fills up so that it is nearly impossible to make any useful moves. The\n"
                      "game is over when the board completely fills."),
    QT_TRANSLATE_NOOP("HowToPlayDialog",
                      "In Regular mode, the number of balls added to the board varies. If the\n"
                      "board is almost full, only 2 balls are added, if it's nearly empty, 3\n"
                      "balls are added. The Difficult mode does not have this feature. "),
    QT_TRANSLATE_NOOP("HowToPlayDialog",
                      "At 50 points, 1 extra ball is added. At 100 points 2 extra balls appear, at 150\n"
                      "3 extra balls and so on. At 1000 points you would have to survive an extra\n"
                      "drop of 20 balls. However, these balls appear after your next move that does\n"
                      "not complete a row of five or more balls. \n"
                      "This way the game becomes gradually harder when you get better."),
    QT_TRANSLATE_NOOP("HowToPlayDialog",
                      "For further details (including the joker balls and dynamite bars) and some\n"
                      "strategy  hints, please read the HTML-manual that came with the game."),
};
// Starting offsets of the scroll bars in pixels, used once by showEvent(). They depend on the
// sizes set in the constructor and need another look when those change.
constexpr int kDesignedScrollLeft = 4;
constexpr int kDesignedScrollTop = 63;
}  // namespace

HowToPlayDialog::HowToPlayDialog(QWidget* owner, const ProgramTexts& texts)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("HowToPlayDialog"));
    setFont(platform::ui_font());
    setWindowTitle(tr("How to play Orbeline"));
    setFixedSize(411, 353);

    scroll_area_ = new QScrollArea(this);
    scroll_area_->setObjectName(QStringLiteral("helpScrollArea"));
    scroll_area_->setGeometry(0, 8, 409, 281);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns and deletes it.
    auto* text = new QPlainTextEdit;
    text->setObjectName(QStringLiteral("helpText"));
    text->setReadOnly(true);
    // The fixed height of 550 against 281 for the scroll area is what gives the area something to
    // scroll. Lines added to the text do not make this box grow, so a longer text needs a larger
    // height here.
    text->setFixedSize(409, 550);
    text->setPlainText(help_lines(texts).join('\n'));
    scroll_area_->setWidget(text);

    auto* ok_button = new QPushButton(tr("OK"), this);
    ok_button->setObjectName(QStringLiteral("okButton"));
    ok_button->setGeometry(224, 304, 177, 41);
    ok_button->setDefault(true);
    // The result 1 equals QDialog::Accepted.
    connect(ok_button, &QPushButton::clicked, this, [this] { done(1); });

    auto* manual_button = new QPushButton(tr("Show me the HTML-manual"), this);
    manual_button->setObjectName(QStringLiteral("manualButton"));
    manual_button->setGeometry(8, 304, 185, 41);
    // In a dialog, a push button with auto-default becomes the default one when it gets the focus.
    // Turned off here, Return keeps pressing OK even after the manual button was used.
    manual_button->setAutoDefault(false);
    connect(manual_button, &QPushButton::clicked, this, &HowToPlayDialog::show_manual);
}

// Static and free of side effects: the lines depend only on the texts passed in and on the current
// translation, so they can be had without a window.
QStringList HowToPlayDialog::help_lines(const ProgramTexts& texts)
{
    QStringList lines{QStringLiteral(" "), QStringLiteral("Orbeline ") + texts.version_text};
    QStringList paragraphs;
    // The table holds the untranslated source texts, and tr() looks them up at run time.
    // QT_TRANSLATE_NOOP there marks them for translation under the context "HowToPlayDialog",
    // which has to match this class's name.
    for (const char* paragraph : kParagraphs)
        paragraphs << tr(paragraph);
    // Joining with two line breaks and splitting at each one leaves an empty line between
    // paragraphs: "a\nb" and "c" become "a", "b", "" and "c".
    lines << paragraphs.join(QStringLiteral("\n\n")).split(QLatin1Char('\n'));
    // Entries of one space make blank lines around the website and e-mail texts, like the one at
    // the very top.
    lines << QStringLiteral(" ") << texts.website_text << QStringLiteral(" ") << texts.email_text
          << QStringLiteral(" ");
    return lines;
}

// The first showing opens a little way down the text; later ones keep where
// the player left it.
void HowToPlayDialog::showEvent(QShowEvent* event)
{
    // The place is worked out anew at each showing, so the window follows its owner: 20 pixels to
    // the left of it and 10 below its top. Without an owner the position is left to the system.
    if (parentWidget())
        platform::place_on_screen(this, parentWidget()->pos() + QPoint(-20, 10));
    if (!scrolled_to_design_) {
        scrolled_to_design_ = true;
        // The text is as wide as the whole area, so a vertical bar that takes up room leaves a few
        // pixels to scroll sideways. A scroll bar limits a value to its own range, so an offset
        // too large for it does no harm.
        scroll_area_->horizontalScrollBar()->setValue(kDesignedScrollLeft);
        scroll_area_->verticalScrollBar()->setValue(kDesignedScrollTop);
    }
    QDialog::showEvent(event);
}

// A missing manual or no program to show it: nothing happens, as with any
// link the desktop cannot follow.
void HowToPlayDialog::show_manual()
{
    const QString manual = platform::find_installed_file(QStringLiteral("Manual.htm"));
    // The lookup gives an empty path when there is no manual to open, and then the desktop is not
    // asked at all.
    if (!manual.isEmpty())
        platform::open_with_desktop(QUrl::fromLocalFile(manual));
}
