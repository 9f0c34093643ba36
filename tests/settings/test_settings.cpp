#include "settings/SettingsStore.h"
#include "settings/TransformText.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// QSettings can be neither copied nor moved, so this has to return the new object directly, which
// C++17 builds in the caller's place; a named local would not compile.
QSettings registry_file()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // Without the file, the first load of a test meets a first start and writes the defaults,
    // whatever an earlier test left.
    void SetUp() override { QFile::remove(SettingsStore::file_name()); }

    // Stores `plain` under value name `name` as the program would.
    void store_line(int line, const QString& plain)
    {
        // The temporary QSettings is destroyed at the end of this statement and writes its change
        // out then, so a load that follows finds the value.
        registry_file().setValue(QStringLiteral("set/%1").arg(line + 1), transform_text(plain));
    }

    // Builds a new store for each call, so what a test sees comes from the file and not from lines
    // another store still holds.
    SettingsStore loaded()
    {
        SettingsStore store;
        store.load();
        return store;
    }

    static QByteArray raw_file()
    {
        QFile file(SettingsStore::file_name());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Puts `raw` into the file as the value of line `line`, as another program
    // writing the file itself would.
    static void replace_raw_value(int line, const QString& raw)
    {
        // QSettings would escape the text and so hide the damage; editing the bytes keeps `raw`
        // exactly as given.
        QList<QByteArray> rows = raw_file().split('\n');
        const QByteArray key = QByteArray::number(line + 1) + '=';
        // Other groups use numbers as keys too, such as hi/1, so only rows below the [set] heading
        // may be changed.
        bool in_settings = false;
        for (QByteArray& row : rows) {
            if (row.startsWith('['))
                in_settings = row == "[set]";
            if (in_settings && row.startsWith(key))
                row = key + raw.toUtf8();
        }
        QFile file(SettingsStore::file_name());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(rows.join('\n'));
    }
};

TEST_F(SettingsStoreTest, FirstStartWritesVersionAndDefaults)
{
    const SettingsStore store = loaded();
    ASSERT_EQ(store.count(), 20);
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(store.line(n), SettingsStore::defaults()[n]) << n;

    QSettings file = registry_file();
    const QByteArray version = file.value("set/version").toByteArray();
    ASSERT_EQ(version.size(), 8);
    double stored;
    // The version is stored as the eight raw bytes of a double, so it is copied back into one
    // rather than parsed as text.
    std::memcpy(&stored, version.constData(), 8);
    EXPECT_DOUBLE_EQ(stored, 2.509999990463257);
    EXPECT_EQ(file.value("set/3").toString(), transform_text("1"));
    EXPECT_NE(file.value("set/1").toString(), "Orbeline");
}

TEST_F(SettingsStoreTest, IntegerLinesAreRepairedAndTextLinesKept)
{
    // Puts a complete file in place first, so that the cases below replace single values in it.
    loaded();
    // Integer lines fall back to "1" when the text is empty, has trailing letters as in "2x", or
    // exceeds 32 bits as 99999999999 does; zero and negative numbers are valid and stay. Text
    // lines keep what they hold, even when empty.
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
        store_line(c.line, c.stored);
    const SettingsStore store = loaded();
    for (const auto& c : cases)
        EXPECT_EQ(store.line(c.line), c.after_load) << c.line;
}

// A settings file as another program may leave it: each damaged value is
// repaired on its own, and every other line, the saved game above all, reads
// as it was stored.
TEST_F(SettingsStoreTest, EachDamagedLineIsRepairedOnItsOwn)
{
    const QString huge(10 * 1024 * 1024, QLatin1Char('x'));
    const struct {
        const char* why;
        int line;
        QString raw;  // the value as it stands in the file
        const char* after_load;
    } cases[] = {
        {"a byte array in an integer line", 7, "@ByteArray(\\x1\\x2)", "1"},
        {"a byte array in the saved board", 15, "@ByteArray(012)", ""},
        {"a variant in the saved score", 16, "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3xyz)", "1"},
        {"a variant that is no string in the first line", 0, "@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)", ""},
        {"an invalid value", 9, "@Invalid()", "1"},
        {"a list where a number belongs", 3, "1, 2", "1"},
        {"a board line one digit too long", 14, transform_text(QString(82, '1')), ""},
        {"a library path longer than any path", 11, transform_text('/' + QString(5000, 'a')), ""},
        {"ten megabytes in the first line", 0, huge, ""},
        {"an integer of twelve digits", 12, transform_text("123456789012"), "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QFile::remove(SettingsStore::file_name());
        SettingsStore stored = loaded();
        // These lines get values unlike their repaired ones, so a repair that spills over to a
        // neighbour shows up in the comparison below.
        stored.set_line(3, "40");
        stored.set_line(11, "/home/player/glass.obr");
        // Puts a single 2 at index 40 of 81, the middle of a nine by nine board.
        stored.set_line(14, QString(81, '0').replace(40, 1, "2"));
        stored.set_line(15, QString(81, '3'));
        stored.set_line(16, "321");
        stored.set_line(18, "2");
        ASSERT_TRUE(stored.save().isEmpty());
        replace_raw_value(c.line, c.raw);

        const SettingsStore store = loaded();
        ASSERT_EQ(store.count(), 20);
        for (int n = 0; n < 20; ++n)
            EXPECT_EQ(store.line(n), n == c.line ? QString(c.after_load) : stored.line(n)) << "line " << n;
    }
}

// A line without an equals sign makes QSettings call the whole file
// damaged, though it reads every value: that must neither lose a line nor
// make the next save look failed.
TEST_F(SettingsStoreTest, StrayTextInTheFileLosesNothing)
{
    // `stored` stays in memory as the reference for what the file held before the stray text went
    // in.
    SettingsStore stored = loaded();
    stored.set_line(16, "321");
    ASSERT_TRUE(stored.save().isEmpty());
    QFile file(SettingsStore::file_name());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("stray text of another program\n");
    file.close();

    SettingsStore store = loaded();
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(store.line(n), stored.line(n)) << n;
    EXPECT_EQ(store.save(), "");
    EXPECT_FALSE(raw_file().contains("stray text"));
}

// Values the program does not use would be read and written again at every
// save; the next save drops them and keeps every value the program uses.
TEST_F(SettingsStoreTest, ValuesTheProgramDoesNotUseAreDroppedAtTheNextSave)
{
    SettingsStore stored = loaded();
    stored.set_line(16, "77");
    ASSERT_TRUE(stored.save().isEmpty());
    {
        // The block ends this object's life, which writes the added values to the file before the
        // store loads it.
        QSettings file = registry_file();
        for (int n = 1; n <= 29; ++n)
            file.setValue(QStringLiteral("hi/%1").arg(n), QStringLiteral("entry %1").arg(n));
        for (int n = 0; n < 2000; ++n) {
            // The remainder leaves just seven groups, junk0 to junk6, each overwritten many times,
            // while the next two calls add 2000 keys each inside groups the program does use.
            file.setValue(QStringLiteral("junk%1/value").arg(n % 7), n);
            file.setValue(QStringLiteral("set/extra%1").arg(n), n);
            // Entries 1 to 29 are in use, so these begin at 30, the first number past them.
            file.setValue(QStringLiteral("hi/%1").arg(30 + n), n);
        }
        file.setValue("toplevel", "x");
    }
    SettingsStore store = loaded();
    EXPECT_EQ(store.save(), "");

    QSettings file = registry_file();
    QStringList expected = SettingsStore::known_keys();
    // Kept, but written by the main window, not the store.
    expected.removeAll(QStringLiteral("window/size"));
    expected.removeAll(QStringLiteral("window/fullscreen"));
    QStringList present = file.allKeys();
    // Both lists are sorted because only the set of keys matters, not their order.
    expected.sort();
    present.sort();
    EXPECT_EQ(present, expected);
    for (int n = 1; n <= 29; ++n)
        EXPECT_EQ(file.value(QStringLiteral("hi/%1").arg(n)).toString(), QStringLiteral("entry %1").arg(n));
    EXPECT_EQ(file.value("set/version").toByteArray().size(), 8);
    EXPECT_EQ(transform_text(file.value("set/17").toString()), "77");
}

TEST_F(SettingsStoreTest, SaveAndLoadRoundTripWithPlainLinesInMemory)
{
    SettingsStore store = loaded();
    // Spaces, equals signs and commas have a meaning in an INI file; an unquoted comma would turn
    // the value into a list.
    store.set_line(11, "/home/player/libs/my lib = 1,2.obr");
    store.set_line(15, QString(81, '3'));
    store.set_number(3, -1200);
    // A copy from before the save shows whether saving leaves transformed text in the lines in
    // memory.
    const SettingsStore before = store;
    EXPECT_TRUE(store.save().isEmpty());
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(store.line(n), before.line(n)) << n;
    const SettingsStore again = loaded();
    for (int n = 0; n < 20; ++n)
        EXPECT_EQ(again.line(n), before.line(n)) << n;
    EXPECT_EQ(registry_file().value("set/12").toString(), transform_text(before.line(11)));
}

// Saves of the same length in the same millisecond: the reader must see the
// last one, not a copy it kept of the one before.
TEST_F(SettingsStoreTest, EverySaveIsReadBackAtOnceEvenWhenItKeepsTheFilesLength)
{
    SettingsStore store = loaded();
    for (int round = 0; round < 200; ++round) {
        // Alternates between 0 and 1, so a stale read returns the other digit and fails in that
        // very round.
        store.set_number(SettingsStore::Autosave, round % 2);
        ASSERT_TRUE(store.save().isEmpty());
        ASSERT_EQ(loaded().line(SettingsStore::Autosave), QString::number(round % 2)) << "round " << round;
    }
}

TEST_F(SettingsStoreTest, FailedWriteIsReportedWithItsReasonAndLinesStayPlain)
{
    SettingsStore store = loaded();
    store.set_line(0, "plain");
    // The file has to go first, since no folder can be made under a name a file still holds.
    QFile::remove(SettingsStore::file_name());
    ASSERT_TRUE(QDir().mkpath(SettingsStore::file_name()));
    EXPECT_EQ(store.save(), "Is a directory");
    EXPECT_EQ(store.line(0), "plain");
    // SetUp removes a file but not a folder, so one left here would block the tests that follow.
    QDir(SettingsStore::file_name()).removeRecursively();
}

TEST_F(SettingsStoreTest, AFileDeletedWhileTheGameRunsIsWrittenAnew)
{
    SettingsStore store = loaded();
    store.set_line(16, "55");
    QFile::remove(SettingsStore::file_name());
    EXPECT_EQ(store.save(), "");
    EXPECT_EQ(loaded().line(16), "55");
    // The save has to bring back the version as well as the lines, since the whole file was gone.
    EXPECT_EQ(registry_file().value("set/version").toByteArray().size(), 8);
}

TEST(TransformTextTest, IsItsOwnInverseAndNeverYieldsZero)
{
    EXPECT_EQ(transform_text(""), "");
    QString every;
    // Starts at 1 because the promise covers text without null characters, and runs to 511 to go
    // beyond the codes that fit in one byte.
    for (char16_t c = 1; c < 512; ++c)
        every.append(QChar(c));
    const QString stored = transform_text(every);
    EXPECT_EQ(stored.size(), every.size());
    EXPECT_FALSE(stored.contains(QChar(0)));
    EXPECT_EQ(transform_text(stored), every);
    // A transform that changed nothing would pass the checks above, so this one rules it out.
    EXPECT_NE(transform_text("1"), "1");
}

}  // namespace
