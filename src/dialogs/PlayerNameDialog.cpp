#include "dialogs/PlayerNameDialog.h"

#include "platform/DialogLayout.h"
#include "platform/UiFont.h"
#include "scores/LocalTable.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <algorithm>

namespace {
constexpr int kWidth = 369;
constexpr int kNameModeHeight = 134;
constexpr int kExtraModeHeight = 270;
constexpr int kTitleBar = 27;  // the heights above are of the whole window

QLabel* label(QWidget* parent, int top)
{
    auto* label = new QLabel(parent);
    label->move(8, top);
    return label;
}

// Takes out what does not belong on one line, wherever it came from:
// typing, pasting or the program itself.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        const int before = static_cast<int>(input.left(pos).size());
        const int removed_before = before - static_cast<int>(LocalTable::single_line(input.left(pos)).size());
        input = LocalTable::single_line(input);
        pos = std::max(0, pos - removed_before);
        return Acceptable;
    }
};

QLineEdit* edit(QWidget* parent, int top, int max_length)
{
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(8, top, 249, 21);
    edit->setMaxLength(max_length);
    edit->setValidator(new SingleLineValidator(edit));
    return edit;
}

void set_text(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}
}  // namespace

PlayerNameDialog::PlayerNameDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("name_enter"));
    setFont(platform::uiFont());
    Label1 = label(this, 8);
    Label2 = label(this, 32);
    Edit1 = edit(this, 48, LocalTable::kNameLength);
    okbtn = new QPushButton(QStringLiteral("OK"), this);
    okbtn->setGeometry(272, 48, 89, 33);
    okbtn->setDefault(true);
    Label3 = label(this, 72);
    Edit2 = edit(this, 88, kAddressLength);
    Label4 = label(this, 112);
    Edit3 = edit(this, 128, kCountryLength);
    address_hint = new QLabel(QStringLiteral("This e-mail address cannot be used: please type it\n"
                                             "in plain letters, digits and signs, without accents."),
                              this);
    address_hint->setGeometry(8, 160, 353, 40);
    address_hint->setStyleSheet(QStringLiteral("color: #a00000"));
    address_hint->hide();
    for (QLineEdit* field : {Edit1, Edit2, Edit3})
        connect(field, &QLineEdit::textChanged, this, &PlayerNameDialog::Edit1Change);
    connect(okbtn, &QPushButton::clicked, this, &PlayerNameDialog::okbtnClick);
    prepare_name_mode();
}

void PlayerNameDialog::prepare_name_mode()
{
    setWindowTitle(QStringLiteral("Please enter your full name or a nickname"));
    set_text(Label1, QStringLiteral("Congratulations! You made it into the hall of Fame!"));
    set_text(Label2, QStringLiteral("Please enter Your full name..."));
    show_extra_controls(false);
    set_height(kNameModeHeight);
}

void PlayerNameDialog::prepare_extra_information_mode()
{
    set_height(kExtraModeHeight);
    kept_name_ = Edit1->text();
    Edit1->setText(QStringLiteral("d"));
    Edit1->hide();
    show_extra_controls(true);
    setWindowTitle(QStringLiteral("Posting Your Highscores To The Internet"));
    set_text(Label1, QStringLiteral("Orbeline needs some additional information to post"));
    set_text(Label2, QStringLiteral("your highscores"));
    set_text(Label3, QStringLiteral("What's your e-mail adress?"));
    set_text(Label4, QStringLiteral("Where are you from (Country)?"));
}

void PlayerNameDialog::end_extra_information_mode()
{
    Edit1->show();
    Edit1->setText(kept_name_);
}

void PlayerNameDialog::show_extra_controls(bool shown)
{
    for (QWidget* control : std::initializer_list<QWidget*>{Label3, Label4, Edit2, Edit3})
        control->setVisible(shown);
    if (!shown)
        address_hint->hide();
}

// Plain ASCII only: SMTP without extensions carries nothing else in the
// envelope, and the mail server would refuse or mangle the rest.
bool PlayerNameDialog::is_usable_address(const QString& address)
{
    return std::all_of(address.begin(), address.end(), [](QChar c) { return c.unicode() < 0x80; });
}

void PlayerNameDialog::set_height(int outer_height)
{
    setFixedSize(kWidth, outer_height - kTitleBar);
}

void PlayerNameDialog::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void PlayerNameDialog::FormShow()
{
    if (parentWidget())
        platform::placeOnScreen(this, parentWidget()->pos() + QPoint(-20, 40));
    okbtn->setEnabled(false);
    name_valid = false;
    Edit1Change();
}

// A text of spaces counts as filled.
void PlayerNameDialog::Edit1Change()
{
    if (!Edit2->isHidden()) {
        const bool usable = is_usable_address(Edit2->text());
        address_hint->setVisible(!usable);
        name_valid = !Edit1->text().isEmpty() && !Edit2->text().isEmpty() && !Edit3->text().isEmpty() && usable;
    } else {
        name_valid = !Edit1->text().isEmpty();
    }
    okbtn->setEnabled(name_valid);
}

void PlayerNameDialog::okbtnClick()
{
    done(QDialog::Accepted);
}

void PlayerNameDialog::reject()
{
    if (name_valid)
        QDialog::reject();
}

void PlayerNameDialog::closeEvent(QCloseEvent* event)
{
    if (name_valid)
        event->accept();
    else
        event->ignore();
}
