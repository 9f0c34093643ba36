#include "main/SettingsStore.h"
#include "main/TransformText.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

QSettings registryFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(SettingsStore::fileName()); }

    // Stores `plain` under value name `name` as the program would.
    void storeLine(int line, const QString& plain)
    {
        registryFile().setValue(QStringLiteral("set/%1").arg(line + 1), TransformText(plain));
    }

    SettingsStore loaded()
    {
        SettingsStore store;
        store.load();
        return store;
    }
};

TEST_F(SettingsStoreTest, FirstStartWritesVersionAndDefaults)
{
    const SettingsStore store = loaded();
    ASSERT_EQ(store.count(), 20);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(store.line(n), SettingsStore::defaults()[n]) << n;

    QSettings file = registryFile();
    const QByteArray version = file.value("set/version").toByteArray();
    ASSERT_EQ(version.size(), 8);
    double stored;
    std::memcpy(&stored, version.constData(), 8);
    EXPECT_DOUBLE_EQ(stored, 2.509999990463257);
    EXPECT_EQ(file.value("set/3").toString(), TransformText("1"));
    EXPECT_NE(file.value("set/1").toString(), "Orbeline");
}

TEST_F(SettingsStoreTest, IntegerLinesAreRepairedAndTextLinesKept)
{
    loaded();
    const struct {
        int line;
        const char* stored;
        const char* after_load;
    } cases[] = {
        {8, "abc", "1"},
        {16, "", "1"},
        {2, "0", "0"},
        {3, "-40", "-40"},
        {12, "2x", "1"},
        {0, "", ""},
        {11, "any text", "any text"},
        {14, "", ""},
        {15, "12ab", "12ab"},
        {19, "99999999999", "1"},
    };
    for (const auto& c : cases)
        storeLine(c.line, c.stored);
    const SettingsStore store = loaded();
    for (const auto& c : cases)
        EXPECT_EQ(store.line(c.line), c.after_load) << c.line;
}

TEST_F(SettingsStoreTest, AValueOfAnotherTypeStopsTheReading)
{
    loaded();
    storeLine(5, "5");
    registryFile().setValue("set/7", QByteArray("\x01\x02", 2));
    storeLine(8, "8");
    storeLine(14, "0123");
    const SettingsStore store = loaded();
    EXPECT_EQ(store.line(5), "5");
    EXPECT_EQ(store.line(6), "1");
    EXPECT_EQ(store.line(8), "1");
    EXPECT_EQ(store.line(14), "");
    EXPECT_EQ(store.line(11), "");
}

TEST_F(SettingsStoreTest, SaveAndLoadRoundTripWithPlainLinesInMemory)
{
    SettingsStore store = loaded();
    store.setLine(11, "/home/player/libs/my lib = 1,2.obr");
    store.setLine(15, QString(81, '3'));
    store.setNumber(3, -1200);
    const SettingsStore before = store;
    EXPECT_TRUE(store.save().isEmpty());
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(store.line(n), before.line(n)) << n;
    const SettingsStore again = loaded();
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(again.line(n), before.line(n)) << n;
    EXPECT_EQ(registryFile().value("set/12").toString(), TransformText(before.line(11)));
}

TEST_F(SettingsStoreTest, FailedWriteIsReportedAndLinesStayPlain)
{
    SettingsStore store = loaded();
    store.setLine(0, "plain");
    QFile::remove(SettingsStore::fileName());
    ASSERT_TRUE(QDir().mkpath(SettingsStore::fileName()));
    EXPECT_EQ(store.save(), "Failed to set data for '1'");
    EXPECT_EQ(store.line(0), "plain");
    QDir(SettingsStore::fileName()).removeRecursively();
}

TEST(TransformTextTest, IsItsOwnInverseAndNeverYieldsZero)
{
    EXPECT_EQ(TransformText(""), "");
    QString every;
    for (char16_t c = 1; c < 512; ++c)
        every.append(QChar(c));
    const QString stored = TransformText(every);
    EXPECT_EQ(stored.size(), every.size());
    EXPECT_FALSE(stored.contains(QChar(0)));
    EXPECT_EQ(TransformText(stored), every);
    EXPECT_NE(TransformText("1"), "1");
}

}  // namespace
