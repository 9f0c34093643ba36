#pragma once

#include "dialogs/ProgramTexts.h"

#include <QDialog>

class QScrollArea;

// A short how-to-play text, with a button that opens the HTML manual.
class HowToPlayDialog : public QDialog {
    Q_OBJECT
public:
    // The title line and the website and contact lines frame the text.
    HowToPlayDialog(QWidget* owner, const ProgramTexts& texts);

    static QStringList help_lines(const ProgramTexts& texts);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void show_manual();

    QScrollArea* scroll_area_ = nullptr;
    bool scrolled_to_design_ = false;
};
