#include "dialogs/AboutDialog.h"

#include "media/LibraryPictures.h"
#include "platform/ImageControl.h"
#include "platform/UiFont.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kTextLeft = 232;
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

AboutDialog::AboutDialog(QWidget* owner, const Texts& texts, Library library)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), texts_(texts), library_(std::move(library))
{
    setObjectName(QStringLiteral("about_box"));
    setFont(platform::uiFont());
    setFixedSize(497, 316);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(8, 0, 209, 161);
    Image1 = new platform::ImageControl(Panel1);
    Image1->setGeometry(8, 8, 193, 145);
    Image1->setPictureFile(QStringLiteral(":/builtin/title.png"));

    Label2 = text_line(this, 40);
    Label3 = text_line(this, 88);
    Label4 = text_line(this, 128);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setGeometry(360, 272, 129, 33);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
}

void AboutDialog::showEvent(QShowEvent* event)
{
    rewrite_captions();
    QDialog::showEvent(event);
}

void AboutDialog::rewrite_captions()
{
    media::loadOptionalPicture(library_(), QStringLiteral("title"), *Image1);
    if (parentWidget())
        move(parentWidget()->pos());
    Label4->setText(texts_.website_text);
    Label3->setText(texts_.email_text);
    Label2->setText(QStringLiteral("Orbeline ") + texts_.version_text);
    for (QLabel* label : {Label2, Label3, Label4})
        label->setFixedHeight(label->heightForWidth(kTextWidth));
}
