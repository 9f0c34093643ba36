#include "dialogs/GameRestoredNotice.h"

#include "platform/DialogLayout.h"
#include "platform/UiFont.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

GameRestoredNotice::GameRestoredNotice(QWidget* owner, NoticeSwitch notice_switch)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), notice_switch_(std::move(notice_switch))
{
    setObjectName(QStringLiteral("autosave_notify1"));
    setFont(platform::uiFont());
    setWindowTitle(QStringLiteral("The game goes on..."));
    setFixedSize(332, 114);
    move(265, 160);

    Label1 = platform::placeLabel(
        this, QStringLiteral("Your last game has automatically been loaded. You can turn off this"), {8, 16});
    Label2 = platform::placeLabel(this, QStringLiteral("feature by clicking on \"Settings\" and \"Autosave Game\""),
                                  {8, 40});

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(232, 80, 89, 25);
    connect(Button1, &QPushButton::clicked, this, &GameRestoredNotice::Button1Click);

    CheckBox1 = new QCheckBox(QStringLiteral("don't tell me again"), this);
    CheckBox1->setGeometry(8, 80, 201, 17);
    connect(CheckBox1, &QCheckBox::clicked, this, &GameRestoredNotice::CheckBox1Click);
    platform::fitWidthToLabels(this, {Button1});
}

void GameRestoredNotice::Button1Click()
{
    done(1);
}

void GameRestoredNotice::CheckBox1Click()
{
    notice_switch_(!CheckBox1->isChecked());
}
