#include "dialogs/PlayerNameDialog.h"

#include "platform/DialogLayout.h"
#include "platform/UiFont.h"
#include "protocol/PostingMailFormat.h"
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

QLabel* label(QWidget* parent, const char* name, int top)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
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
        // The cursor moves back by as many characters as were removed before it. If a line break
        // is dropped from "ab", break, "cd" with the cursor at 3, then 3 characters before it
        // become 2, and the cursor goes to 2, still ahead of "c".
        const int before = static_cast<int>(input.left(pos).size());
        const int removed_before = before - static_cast<int>(local_table::single_line(input.left(pos)).size());
        input = local_table::single_line(input);
        pos = std::max(0, pos - removed_before);
        // The input is corrected in place and accepted, so an edit is never refused as a whole: a
        // pasted text keeps what fits on one line.
        return Acceptable;
    }
};

QLineEdit* edit(QWidget* parent, const char* name, int top, int max_length)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(8, top, 249, 21);
    edit->setMaxLength(max_length);
    // The edit field is the validator's parent and deletes it; setValidator() alone does not take
    // ownership.
    edit->setValidator(new SingleLineValidator(edit));
    return edit;
}

void set_text(QLabel* label, const QString& text)
{
    label->setText(text);
    // The labels are in no layout, so nothing else resizes them when a mode gives them a longer
    // text.
    label->adjustSize();
}
}  // namespace

PlayerNameDialog::PlayerNameDialog(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("PlayerNameDialog"));
    setFont(platform::ui_font());
    first_line_ = label(this, "firstLine", 8);
    second_line_ = label(this, "secondLine", 32);
    name_edit_ = edit(this, "nameEdit", 48, local_table::kNameLength);
    ok_button_ = new QPushButton(tr("OK"), this);
    ok_button_->setObjectName(QStringLiteral("okButton"));
    ok_button_->setGeometry(272, 48, 89, 33);
    ok_button_->setDefault(true);
    name_limit_ = label(this, "nameLimit", 74);
    set_text(name_limit_, tr("Up to %1 characters").arg(local_table::kNameLength));
    cancel_button_ = new QPushButton(tr("Cancel"), this);
    cancel_button_->setObjectName(QStringLiteral("cancelButton"));
    cancel_button_->setGeometry(272, 88, 89, 33);
    cancel_button_->setAutoDefault(false);
    address_label_ = label(this, "addressLabel", 72);
    address_edit_ = edit(this, "addressEdit", 88, kAddressLength);
    country_label_ = label(this, "countryLabel", 112);
    country_edit_ = edit(this, "countryEdit", 128, kCountryLength);
    address_hint_ = new QLabel(tr("This e-mail address cannot be used: please type it\n"
                                  "in plain letters, digits and signs, without accents."),
                               this);
    address_hint_->setObjectName(QStringLiteral("addressHint"));
    address_hint_->setGeometry(8, 160, 353, 40);
    address_hint_->setStyleSheet(QStringLiteral("color: #a00000"));
    address_hint_->hide();
    for (QLineEdit* field : {name_edit_, address_edit_, country_edit_})
        connect(field, &QLineEdit::textChanged, this, &PlayerNameDialog::check_filled);
    connect(name_edit_, &QLineEdit::textChanged, this, &PlayerNameDialog::show_name_limit);
    connect(ok_button_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(cancel_button_, &QPushButton::clicked, this, &PlayerNameDialog::reject);
    show_name_mode();
}

QString PlayerNameDialog::ask_name()
{
    show_name_mode();
    exec();
    // The field is not cleared between askings, so the last name is offered again the next time.
    return name_edit_->text();
}

QString PlayerNameDialog::offered_name() const
{
    // While the contact is asked for, the field holds only a filler, and the real name is in
    // kept_name_.
    return name_edit_->isHidden() ? kept_name_ : name_edit_->text();
}

std::optional<PlayerNameDialog::Contact> PlayerNameDialog::ask_contact()
{
    show_contact_mode();
    const bool confirmed = exec() == QDialog::Accepted && filled_;
    end_contact_mode();
    if (!confirmed)
        return std::nullopt;
    return Contact{address_edit_->text(), country_edit_->text()};
}

void PlayerNameDialog::show_name_mode()
{
    setWindowTitle(tr("Please enter your full name or a nickname"));
    set_text(first_line_, tr("Congratulations! You made it into the hall of Fame!"));
    set_text(second_line_, tr("Please enter Your full name..."));
    show_contact_controls(false);
    set_height(kNameModeHeight);
}

// The name stays hidden, and counts as filled, while the contact is asked for.
void PlayerNameDialog::show_contact_mode()
{
    set_height(kExtraModeHeight);
    // The name must be saved before the next line overwrites it. A second call without
    // end_contact_mode() in between would save the filler and lose the name.
    kept_name_ = name_edit_->text();
    // Any text would do, as long as it is not empty: check_filled() asks for a name in both modes.
    name_edit_->setText(QStringLiteral("d"));
    name_edit_->hide();
    show_contact_controls(true);
    setWindowTitle(tr("Posting Your Highscores To The Internet"));
    set_text(first_line_, tr("Orbeline needs some additional information to post"));
    set_text(second_line_, tr("your highscores"));
    set_text(address_label_, tr("What's your e-mail adress?"));
    set_text(country_label_, tr("Where are you from (Country)?"));
}

void PlayerNameDialog::end_contact_mode()
{
    name_edit_->show();
    name_edit_->setText(kept_name_);
}

void PlayerNameDialog::show_contact_controls(bool shown)
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{address_label_, country_label_, address_edit_, country_edit_, cancel_button_})
        control->setVisible(shown);
    name_limit_->setVisible(!shown);
    if (!shown)
        address_hint_->hide();
}

bool PlayerNameDialog::asks_contact() const
{
    return !address_edit_->isHidden();
}

// The edit takes no more than the limit, so a name that reaches it may have
// been cut: the line below it says so in red.
void PlayerNameDialog::show_name_limit()
{
    const bool reached = name_edit_->text().size() >= name_edit_->maxLength();
    name_limit_->setStyleSheet(reached ? QStringLiteral("color: #a00000") : QString());
}

// A mailbox and nothing else: SMTP without extensions carries plain ASCII in
// the envelope, and a space, a second @ or a pasted line joined onto the
// address would make the envelope say something else than the player typed.
bool PlayerNameDialog::is_usable_address(const QString& address)
{
    return protocol::posting::is_mailbox(address);
}

void PlayerNameDialog::set_height(int outer_height)
{
    // Only the height is reduced by the title bar: 134 gives 107 for the contents, and 270 gives
    // 243.
    setFixedSize(kWidth, outer_height - kTitleBar);
}

void PlayerNameDialog::showEvent(QShowEvent* event)
{
    if (parentWidget())
        platform::place_on_screen(this, parentWidget()->pos() + QPoint(-20, 40));
    ok_button_->setEnabled(false);
    filled_ = false;
    // The fields may still hold text from an earlier showing. This check turns OK on at once in
    // that case, without waiting for a keystroke.
    check_filled();
    QDialog::showEvent(event);
}

// A text of spaces counts as filled.
void PlayerNameDialog::check_filled()
{
    if (asks_contact()) {
        const bool usable = is_usable_address(address_edit_->text());
        address_hint_->setVisible(!usable && !address_edit_->text().isEmpty());
        filled_ = !name_edit_->text().isEmpty() && !address_edit_->text().isEmpty() && !country_edit_->text().isEmpty()
            && usable;
    } else {
        filled_ = !name_edit_->text().isEmpty();
    }
    ok_button_->setEnabled(filled_);
}

// Leaving the contact is always allowed and means no posting; the name must
// be given.
void PlayerNameDialog::reject()
{
    if (filled_ || asks_contact())
        QDialog::reject();
}

// The window's close leaves the contact as Escape does, through reject.
void PlayerNameDialog::closeEvent(QCloseEvent* event)
{
    if (asks_contact())
        QDialog::closeEvent(event);
    else if (filled_)
        event->accept();
    else
        event->ignore();
}
