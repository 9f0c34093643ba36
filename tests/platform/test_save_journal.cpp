#include "platform/SaveJournal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using platform::SaveJournal;

// Three files of a folder, by the names a journal gives them; "blocked" is a
// file whose folder is a file, which nothing can write.
class SaveJournalTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return scratch.filePath(name); }
    QString journal() const { return path(QStringLiteral("journal")); }

    SaveJournal::Resolve resolve() const
    {
        return [this](const QString& target) -> std::optional<QString> {
            if (target == "a" || target == "b" || target == "c")
                return path(target);
            if (target == "blocked")
                return path(QStringLiteral("in-the-way/blocked"));
            return std::nullopt;
        };
    }

    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    std::optional<QByteArray> read(const QString& name) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    void block() const { write(QStringLiteral("in-the-way"), "a file, not a folder"); }
    void unblock() const { ASSERT_TRUE(QFile::remove(path(QStringLiteral("in-the-way")))); }

    // A journal whose changes are written but not yet made: as a save
    // stopped right after it put the journal in place leaves it.
    void leave_journal(const std::function<void(SaveJournal&)>& changes) const
    {
        block();
        SaveJournal stopped(journal(), resolve());
        changes(stopped);
        stopped.replace(QStringLiteral("blocked"), "x");
        ASSERT_FALSE(stopped.commit().empty());
        ASSERT_TRUE(QFile::exists(journal()));
        unblock();
    }

    QTemporaryDir scratch;
};

TEST_F(SaveJournalTest, ACommitMakesEveryChangeAndLeavesNoJournal)
{
    write(QStringLiteral("c"), "old c");
    SaveJournal journal_of_save(journal(), resolve());
    journal_of_save.replace(QStringLiteral("a"), "new a");
    journal_of_save.create(QStringLiteral("b"), "new b");
    journal_of_save.remove(QStringLiteral("c"));
    EXPECT_EQ(journal_of_save.commit(), SaveJournal::Failures{});
    EXPECT_EQ(read(QStringLiteral("a")), "new a");
    EXPECT_EQ(read(QStringLiteral("b")), "new b");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("c"))));
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no scratch file stays";
}

TEST_F(SaveJournalTest, ACreatedFileThatIsThereKeepsItsBytes)
{
    write(QStringLiteral("b"), "kept");
    SaveJournal journal_of_save(journal(), resolve());
    journal_of_save.create(QStringLiteral("b"), "other");
    EXPECT_EQ(journal_of_save.commit(), SaveJournal::Failures{});
    EXPECT_EQ(read(QStringLiteral("b")), "kept");
}

// The next start finishes what a stopped save left to do, from the journal.
TEST_F(SaveJournalTest, AStoppedSaveIsFinishedFromItsJournal)
{
    write(QStringLiteral("c"), "old c");
    leave_journal([](SaveJournal& j) {
        j.replace(QStringLiteral("a"), "new a");
        j.remove(QStringLiteral("c"));
    });
    write(QStringLiteral("a"), "old a");  // as if the save was stopped before it got to a
    write(QStringLiteral("c"), "old c");
    EXPECT_EQ(SaveJournal::finish_pending(journal(), resolve()), SaveJournal::Failures{});
    EXPECT_EQ(read(QStringLiteral("a")), "new a");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("c"))));
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(SaveJournal::finish_pending(journal(), resolve()), SaveJournal::Failures{}) << "nothing left";
}

// A journal that cannot be trusted changes nothing; it is said and removed.
TEST_F(SaveJournalTest, AJournalThatCannotBeTrustedChangesNothing)
{
    const auto with_check = [](QByteArray text) {
        return text + "check " + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex() + '\n';
    };
    const struct {
        const char* why;
        std::function<void(QByteArray&)> change;
        const char* told;
    } cases[] = {
        {"a byte changed", [](QByteArray& text) { text.replace("new a", "new b"); }, "is damaged"},
        {"cut short", [](QByteArray& text) { text.chop(10); }, "is damaged"},
        {"a file the program does not write",
         [&](QByteArray& text) { text = with_check("orbeline-save-journal 1\nreplace ../../etc/passwd 1\nx\n"); },
         "is damaged"},
        {"a length past the end",
         [&](QByteArray& text) { text = with_check("orbeline-save-journal 1\nreplace a 900\nx\n"); }, "is damaged"},
        {"a length with a leading zero",
         [&](QByteArray& text) { text = with_check("orbeline-save-journal 1\nreplace a 05\nnew a\n"); }, "is damaged"},
        {"an unknown version",
         [&](QByteArray& text) { text = with_check("orbeline-save-journal 2\nreplace a 5\nnew a\n"); }, "is damaged"},
        {"a FIFO in its place",
         [this](QByteArray&) {
             ASSERT_TRUE(QFile::remove(journal()));
             ASSERT_EQ(::mkfifo(QFile::encodeName(journal()).constData(), 0600), 0);
         },
         "is not a regular file"},
    };
    for (const auto& c : cases) {
        leave_journal([](SaveJournal& j) { j.replace(QStringLiteral("a"), "new a"); });
        write(QStringLiteral("a"), "old a");  // as if the save was stopped before it got to a
        QByteArray text = read(QStringLiteral("journal")).value();
        c.change(text);
        if (QFileInfo(journal()).isFile())
            write(QStringLiteral("journal"), text);
        const SaveJournal::Failures failures = SaveJournal::finish_pending(journal(), resolve());
        ASSERT_EQ(failures.size(), 1U) << c.why;
        EXPECT_EQ(failures[0].file, journal()) << c.why;
        EXPECT_TRUE(failures[0].reason.contains(QString::fromLatin1(c.told)))
            << c.why << ": " << failures[0].reason.toStdString();
        EXPECT_EQ(read(QStringLiteral("a")), "old a") << c.why;
        EXPECT_FALSE(QFileInfo::exists(journal())) << c.why;
    }
}

// A save after one that could not finish writes everything anew: what the
// older journal still held is never made over the newer files.
TEST_F(SaveJournalTest, ANewSaveTakesThePlaceOfAJournalLeftBehind)
{
    leave_journal([](SaveJournal& j) {
        j.replace(QStringLiteral("a"), "older a");
        j.replace(QStringLiteral("b"), "older b");
    });
    SaveJournal newer(journal(), resolve());
    newer.replace(QStringLiteral("a"), "newer a");
    EXPECT_EQ(newer.commit(), SaveJournal::Failures{});
    EXPECT_FALSE(QFile::exists(journal()));
    EXPECT_EQ(SaveJournal::finish_pending(journal(), resolve()), SaveJournal::Failures{});
    EXPECT_EQ(read(QStringLiteral("a")), "newer a");
}

// Where the journal cannot be written, the changes are made one by one, in
// their order, and the first failure ends them: nothing after it is made.
TEST_F(SaveJournalTest, WithoutRoomForItsJournalASaveMakesItsChangesInOrderUpToAFailure)
{
    block();
    SaveJournal journal_of_save(path(QStringLiteral("in-the-way/journal")), resolve());
    journal_of_save.replace(QStringLiteral("a"), "new a");
    journal_of_save.replace(QStringLiteral("blocked"), "x");
    journal_of_save.replace(QStringLiteral("b"), "new b");
    const SaveJournal::Failures failures = journal_of_save.commit();
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0].file, path(QStringLiteral("in-the-way/blocked")));
    EXPECT_EQ(read(QStringLiteral("a")), "new a");
    EXPECT_FALSE(read(QStringLiteral("b")).has_value());
}

}  // namespace
