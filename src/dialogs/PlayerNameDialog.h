#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the player's name for the hall of fame, or for an e-mail address
// and a country before posting. Asking for the name, it closes only once the
// name is filled; asking for the contact, it closes by OK once both edits are
// filled, and by Cancel, Escape or the window's close at any time, which
// sends nothing. The texts stay for the next use.
//
// What is typed or pasted stays on one line: control characters and line and
// paragraph separators are taken out as they come, and each edit holds no
// more than its limit. An e-mail address that is not plain ASCII cannot be
// sent, so the dialog says so and keeps OK disabled.
class PlayerNameDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAddressLength = 254;
    static constexpr int kCountryLength = 60;

    // What a posting is sent with.
    struct Contact {
        QString address;
        QString country;
    };

    explicit PlayerNameDialog(QWidget* owner);

    // Whether an address can go into the mail's envelope.
    static bool is_usable_address(const QString& address);

    // Asks for the name the hall of fame enters a score under.
    QString ask_name();
    // The name typed so far, or the one the dialog offers; empty when there is none.
    QString offered_name() const;
    // Asks for the e-mail address and the country; the name typed stays.
    // Nothing when the player left the dialog without OK.
    std::optional<Contact> ask_contact();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void show_name_mode();
    void show_contact_mode();
    void end_contact_mode();
    void check_filled();
    void set_height(int outer_height);
    void show_contact_controls(bool shown);
    bool asks_contact() const;
    void show_name_limit();

    QLabel* first_line_ = nullptr;
    QLabel* second_line_ = nullptr;
    QLineEdit* name_edit_ = nullptr;
    QPushButton* ok_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;  // asking for the contact only
    QLabel* name_limit_ = nullptr;          // below the name: how long it may be
    QLabel* address_label_ = nullptr;
    QLineEdit* address_edit_ = nullptr;
    QLabel* country_label_ = nullptr;
    QLineEdit* country_edit_ = nullptr;
    QLabel* address_hint_ = nullptr;  // below the country: why the address cannot be used
    bool filled_ = false;
    QString kept_name_;
};
