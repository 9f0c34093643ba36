/*
 * Builds the fixed-size About dialog, with a framed title picture, three lines of text and an OK
 * button. The library is passed as a function and asked at each showing, so the picture follows a
 * change of library between showings.
 */
#include "dialogs/AboutDialog.h"

#include "engine/LibraryNames.h"
#include "media/LibraryPictures.h"
#include "platform/ImageControl.h"
#include "platform/UiFont.h"
#include "protocol/CoreText.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kTextLeft = 232;
// 232 + 257 = 489, where the OK button ends too (360 + 129), 8 short of the dialog's width.
constexpr int kTextWidth = 257;  // to the right edge; a long address wraps

QLabel* text_line(QWidget* parent, const char* name, int top, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->move(kTextLeft, top);
    label->setWordWrap(true);
    label->setFixedWidth(kTextWidth);
    // The height depends on the text, the wrapping and the width, so wrapping has to be on before
    // it is asked for.
    label->setFixedHeight(label->heightForWidth(kTextWidth));
    return label;
}
}  // namespace

AboutDialog::AboutDialog(QWidget* owner, const ProgramTexts& texts, Library library)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), library_(std::move(library))
{
    setObjectName(QStringLiteral("AboutDialog"));
    setFont(platform::ui_font());
    setFixedSize(497, 316);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(8, 0, 209, 161);
    title_picture_ = new platform::ImageControl(frame);
    title_picture_->setObjectName(QStringLiteral("titlePicture"));
    title_picture_->setGeometry(8, 8, 193, 145);
    // The built-in picture is set first, so the control has one before any library is asked.
    title_picture_->set_picture_file(QStringLiteral(":/builtin/title.png"));

    version_label_ = text_line(this, "versionLabel", 40, QStringLiteral("Orbeline ") + texts.version_text);
    email_label_ = text_line(this, "emailLabel", 88, texts.email_text);
    website_label_ = text_line(this, "websiteLabel", 128, texts.website_text);

    auto* ok_button = new QPushButton(tr("OK"), this);
    ok_button->setObjectName(QStringLiteral("okButton"));
    ok_button->setGeometry(360, 272, 129, 33);
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, [this] { done(1); });
}

// The title picture of the library in use, and the place at the main window.
void AboutDialog::showEvent(QShowEvent* event)
{
    // Done before the base class handles the event. Without a parent the dialog is not moved.
    media::load_optional_picture(library_(), core_text::to_qt(library_names::kTitle), *title_picture_);
    if (parentWidget())
        move(parentWidget()->pos());
    QDialog::showEvent(event);
}
