/*
 * Lays out a fixed-size dialog once and fills it in anew each time it is shown. The constructor
 * leaves the three labels empty; showEvent calls rewrite_captions, which takes the picture, the
 * position and the texts from the owner window. The owner is used without a check, so it must not
 * be null and must outlive the dialog.
 */
#include "main/Tabout_box.h"

#include "main/TForm1.h"
#include "media/LibraryPictures.h"
#include "platform/ImageControl.h"
#include "platform/UiFont.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kTextLeft = 232;
// 232 + 257 = 489, where the OK button ends too (360 + 129).
constexpr int kTextWidth = 257;  // to the right edge; a long address wraps

QLabel* text_line(QWidget* parent, int top)
{
    auto* label = new QLabel(parent);
    label->move(kTextLeft, top);
    label->setWordWrap(true);
    label->setFixedWidth(kTextWidth);
    return label;
}
}  // namespace

Tabout_box::Tabout_box(TForm1* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), owner_(owner)
{
    setObjectName(QStringLiteral("about_box"));
    setFont(platform::uiFont());
    setFixedSize(497, 316);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(8, 0, 209, 161);
    Image1 = new platform::ImageControl(Panel1);
    Image1->setGeometry(8, 8, 193, 145);
    // Stays in place until a library's own title picture is loaded over it.
    Image1->setPictureFile(QStringLiteral(":/builtin/title.png"));

    Label2 = text_line(this, 40);
    Label3 = text_line(this, 88);
    Label4 = text_line(this, 128);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(360, 272, 129, 33);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
}

void Tabout_box::showEvent(QShowEvent* event)
{
    rewrite_captions();
    QDialog::showEvent(event);
}

void Tabout_box::rewrite_captions()
{
    media::loadOptionalPicture(owner_->library(), QStringLiteral("title"), *Image1);
    move(owner_->pos());
    Label4->setText(owner_->WebsiteText());
    Label3->setText(owner_->EmailText());
    Label2->setText(QStringLiteral("Orbeline ") + owner_->VersionText());
    // Measured after the texts are set, since the height depends on how many lines each one wraps
    // to.
    for (QLabel* label : {Label2, Label3, Label4})
        label->setFixedHeight(label->heightForWidth(kTextWidth));
}
