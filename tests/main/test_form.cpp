#include "engine/Spielklasse.h"
#include "engine/TMyImage.h"
#include "main/TransformText.h"
#include "platform/ImageControl.h"
#include "support/FormFixture.h"

#include <QSettings>

namespace {

class MainWindowTest : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        install_standard_libraries();
    }
};

TEST_F(MainWindowTest, StartUpBuildsTheEmptyBoardUnderTheTopStrip)
{
    store_lines({{SettingsStore::AnimationSpeed, "3"}, {SettingsStore::RegularMode, "0"},
                 {SettingsStore::WindowLeft, "-300"}, {SettingsStore::WindowTop, "5000"}});
    TForm1 form;
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.windowTitle(), "Orbeline 2.51");
    EXPECT_EQ(form.centralWidget()->size(), QSize(361, 411));
    EXPECT_EQ(form.pos(), QPoint(-300, 5000));
    EXPECT_TRUE(form.Lightning1->isChecked());
    EXPECT_FALSE(form.Normal1->isChecked());
    EXPECT_EQ(form.movetimer.interval(), 15);
    EXPECT_EQ(form.highlighttimer.interval(), 70);
    EXPECT_TRUE(form.beginner_mode1->isChecked());
    EXPECT_TRUE(form.movetimer.isActive() && form.highlighttimer.isActive());

    const auto library = openBuiltLibrary();
    for (int n : {0, 8, 40, 72, 80}) {
        const TMyImage* square = form.engine->squares[n];
        EXPECT_EQ(square->geometry(), QRect(40 * (n % 9), 50 + 40 * (n / 9), 40, 40)) << n;
        EXPECT_EQ(square->picture(), libraryPicture(*library, "empty")) << n;
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(form.engine->next_squares[k]->geometry(), QRect(237 + 40 * k, 3, 40, 40));
    EXPECT_EQ(form.Image2->geometry(), QRect(128, 8, 97, 33));
    EXPECT_EQ(form.Image2->picture().size(), QSize(97, 33));
    form.shutdown();
}

TEST_F(MainWindowTest, UnknownSpeedKeepsTheDesignedIntervals)
{
    store_lines({{SettingsStore::AnimationSpeed, "7"}});
    TForm1 form;
    ASSERT_TRUE(form.init());
    EXPECT_EQ(form.movetimer.interval(), 100);
    EXPECT_EQ(form.highlighttimer.interval(), 150);
    EXPECT_FALSE(form.Normal1->isChecked() || form.Fast1->isChecked() || form.Lightning1->isChecked());
    form.shutdown();
}

TEST_F(MainWindowTest, ShutdownStopsTheTimersAndSavesPositionAndAllLines)
{
    TForm1 form;
    ASSERT_TRUE(form.init());
    form.QWidget::move(210, 140);
    form.Settings.setLine(0, "kept");
    form.close();
    EXPECT_FALSE(form.movetimer.isActive() || form.highlighttimer.isActive());
    EXPECT_EQ(form.LibraryModule, nullptr);

    QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
    EXPECT_EQ(TransformText(file.value("set/4").toString()), QString::number(form.x()));
    EXPECT_EQ(TransformText(file.value("set/5").toString()), QString::number(form.y()));
    EXPECT_EQ(TransformText(file.value("set/1").toString()), "kept");
    for (int n = 1; n <= 20; ++n)
        EXPECT_TRUE(file.contains(QStringLiteral("set/%1").arg(n))) << n;
}

TEST_F(MainWindowTest, VersionAndContactTexts)
{
    TForm1 form;
    form.Version = 2.51f;
    EXPECT_EQ(form.VersionText(), "2.51");
    form.Version = 3.0f;
    EXPECT_EQ(form.VersionText(), "3.00");
    qputenv("ORBELINE_CONTACT_EMAIL", "someone@example.org");
    EXPECT_EQ(form.EmailText(), "e-mail: someone@example.org");
    qunsetenv("ORBELINE_CONTACT_EMAIL");
    EXPECT_TRUE(form.WebsiteText().startsWith("Orbeline Website: "));
}

}  // namespace
