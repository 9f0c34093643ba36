#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QScrollArea;

// A short how-to-play text, with a button that opens the HTML manual.
class HowToPlayDialog : public QDialog {
    Q_OBJECT
public:
    // The title line and the website and contact lines frame the text.
    struct Framing {
        QString version_text;
        QString website_text;
        QString email_text;
    };

    HowToPlayDialog(QWidget* owner, const Framing& framing);

    static QStringList help_lines(const Framing& framing);

    QScrollArea* ScrollBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* Button1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void close_help();
    void Button1Click();

    bool scrolled_to_design_ = false;
};
