#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the player's name for the hall of fame, or for an e-mail address
// and a country before posting. It closes only once the asked-for edits are
// filled; the texts stay for the next use.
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

    explicit PlayerNameDialog(QWidget* owner);

    // Whether an address can go into the mail's envelope.
    static bool is_usable_address(const QString& address);

    void prepare_name_mode();
    // Hides the name (keeping it) and asks for the e-mail address and country.
    void prepare_extra_information_mode();
    void end_extra_information_mode();

    void reject() override;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* okbtn = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLabel* address_hint = nullptr;  // below the country: why the address cannot be used
    bool name_valid = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void Edit1Change();
    void okbtnClick();
    void set_height(int outer_height);
    void show_extra_controls(bool shown);

    QString kept_name_;
};
