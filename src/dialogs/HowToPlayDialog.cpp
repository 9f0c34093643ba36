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
const char* const kDesignedLines[] = {
    "This is just a short manual to get you started. For a more comprehensive",
    "introduction take a look at the Manual.htm in the main Orbeline directory or",
    "simply press the button below.",
    "",
    "RULES:",
    "",
    "Orbeline is a single player, highscore-oriented boardgame for the Linux",
    "desktop. ",
    "",
    "The aim is to align more than four balls of the same color into one",
    "horizontal, vertical or diagonal row making them disappear and scoring",
    "points. You can even post your Highscore to the Orbeline website.",
    "",
    "To move a ball, point to it and click, then point and click on the",
    "destination square.",
    "",
    "Three new balls appear every round that you don't manage to align more",
    "than four balls, so the board fills up quickly. Aligning more than five",
    "balls scores more points, but it is risky. You might not be able to",
    "complete the row if (by bad luck) a new ball appears in an unsuitable",
    "place.",
    "",
    "After some time (depending on your playing skill and luck) the board",
    "fills up so that it is nearly impossible to make any useful moves. The",
    "game is over when the board completely fills.",
    "",
    "In Regular mode, the number of balls added to the board varies. If the",
    "board is almost full, only 2 balls are added, if it's nearly empty, 3",
    "balls are added. The Difficult mode does not have this feature. ",
    "",
    "At 50 points, 1 extra ball is added. At 100 points 2 extra balls appear, at 150",
    "3 extra balls and so on. At 1000 points you would have to survive an extra",
    "drop of 20 balls. However, these balls appear after your next move that does",
    "not complete a row of five or more balls. ",
    "This way the game becomes gradually harder when you get better.",
    "",
    "For further details (including the joker balls and dynamite bars) and some",
    "strategy  hints, please read the HTML-manual that came with the game.",
};
constexpr int kDesignedScrollLeft = 4;
constexpr int kDesignedScrollTop = 63;
}  // namespace

HowToPlayDialog::HowToPlayDialog(QWidget* owner, const Framing& framing)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("help_box"));
    setFont(platform::uiFont());
    setWindowTitle(QStringLiteral("How to play Orbeline"));
    setFixedSize(411, 353);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setGeometry(0, 8, 409, 281);
    Memo1 = new QPlainTextEdit;
    Memo1->setReadOnly(true);
    Memo1->setFixedSize(409, 550);
    Memo1->setPlainText(help_lines(framing).join('\n'));
    ScrollBox1->setWidget(Memo1);

    okbutton = new QPushButton(QStringLiteral("OK"), this);
    okbutton->setGeometry(224, 304, 177, 41);
    okbutton->setDefault(true);
    connect(okbutton, &QPushButton::clicked, this, &HowToPlayDialog::close_help);

    Button1 = new QPushButton(QStringLiteral("Show me the HTML-manual"), this);
    Button1->setGeometry(8, 304, 185, 41);
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &HowToPlayDialog::Button1Click);
}

QStringList HowToPlayDialog::help_lines(const Framing& framing)
{
    QStringList lines{QStringLiteral(" "), QStringLiteral("Orbeline ") + framing.version_text};
    for (const char* line : kDesignedLines)
        lines << QString::fromLatin1(line);
    lines << QStringLiteral(" ") << framing.website_text << QStringLiteral(" ") << framing.email_text
          << QStringLiteral(" ");
    return lines;
}

void HowToPlayDialog::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// The first showing opens a little way down the text; later ones keep where
// the player left it.
void HowToPlayDialog::FormShow()
{
    if (parentWidget())
        platform::placeOnScreen(this, parentWidget()->pos() + QPoint(-20, 10));
    if (scrolled_to_design_)
        return;
    scrolled_to_design_ = true;
    ScrollBox1->horizontalScrollBar()->setValue(kDesignedScrollLeft);
    ScrollBox1->verticalScrollBar()->setValue(kDesignedScrollTop);
}

void HowToPlayDialog::close_help()
{
    done(1);
}

// A missing manual or no program to show it: nothing happens, as with any
// link the desktop cannot follow.
void HowToPlayDialog::Button1Click()
{
    const QString manual = platform::findInstalledFile(QStringLiteral("Manual.htm"));
    if (!manual.isEmpty())
        platform::openWithDesktop(QUrl::fromLocalFile(manual));
}
