#include "dialogs/ModeChangeDialog.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <csignal>
#include <sys/resource.h>

namespace {

// Ways the settings file cannot be written, with the reason the player is told.
enum class Block { FolderIsAFile, FileSizeLimit };

struct BlockCase {
    const char* why;
    Block block;
    const char* reason;
};

const BlockCase kBlocks[] = {
    {"the settings folder cannot be created", Block::FolderIsAFile,
     "the folder %1 cannot be created: %1 is not a folder"},
    // A limit on the size of written files fails the write the way a full disk does.
    {"the file cannot grow", Block::FileSizeLimit, "File too large"},
};

class SaveFailureTest : public StartedWindowFixture {
protected:
    void TearDown() override
    {
        unblock();
        StartedWindowFixture::TearDown();
    }

    QString folder() const { return QFileInfo(SettingsStore::file_name()).absolutePath(); }

    void block(Block how)
    {
        blocked = how;
        if (how == Block::FolderIsAFile) {
            ASSERT_TRUE(QDir(folder()).removeRecursively());
            QFile in_the_way(folder());
            ASSERT_TRUE(in_the_way.open(QIODevice::WriteOnly));
        } else {
            std::signal(SIGXFSZ, SIG_IGN);
            ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
            rlimit small = limit;
            small.rlim_cur = 64;
            ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        }
    }

    void unblock()
    {
        if (!blocked)
            return;
        if (*blocked == Block::FolderIsAFile) {
            QFile::remove(folder());
            QDir().mkpath(folder());
        } else {
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        blocked.reset();
    }

    QString expected_text(const QString& what, const BlockCase& c) const
    {
        return QStringLiteral("Orbeline: %1 could not be saved.\n\nFile: %2\nReason: %3")
            .arg(what, SettingsStore::file_name(), QString::fromLatin1(c.reason).replace("%1", folder()));
    }

    // A move without a row, played to its end.
    void play_a_move()
    {
        Game& engine = game();
        for (int n = 0; n < board::kSquares; ++n)
            put_ball(engine, n, 0);
        put_ball(engine, 40, 2);
        engine.click_square(40);
        engine.click_square(43);
        for (int tick = 0; tick < 10 && engine.shown().travelling(); ++tick)
            engine.move_step();
        session().wait_for_saves();
        QCoreApplication::processEvents();
    }

    static QByteArray file_contents()
    {
        QFile file(SettingsStore::file_name());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::optional<Block> blocked;
    rlimit limit{};
};

// Settings and highscores share the file: closing the window tells once why
// it could not be written, naming it, and the file keeps what it held.
TEST_F(SaveFailureTest, ClosingTellsOnceWhatWasNotSavedWhereAndWhy)
{
    for (const BlockCase& c : kBlocks) {
        begin_case();
        install_standard_libraries();
        start({{SettingsStore::Autosave, "1"}});
        const QByteArray before = file_contents();
        set_score(game(), 77);
        block(c.block);
        main_window->close();
        unblock();
        EXPECT_EQ(error_boxes, QStringList{expected_text("The settings, the game in progress and the highscores", c)})
            << c.why;
        if (c.block == Block::FileSizeLimit) {
            EXPECT_EQ(file_contents(), before) << "a write cut short must not replace the file";
        }
        main_window.reset();
    }
}

// A file that cannot be written would otherwise answer every move with a box.
TEST_F(SaveFailureTest, MovesTellTheFailureOnceUntilASaveSucceedsAgain)
{
    for (const BlockCase& c : kBlocks) {
        begin_case();
        install_standard_libraries();
        start({{SettingsStore::Autosave, "1"}});
        block(c.block);
        play_a_move();
        play_a_move();
        unblock();
        EXPECT_EQ(error_boxes, QStringList{expected_text("The settings and the game in progress", c)}) << c.why;

        play_a_move();
        EXPECT_EQ(error_boxes.size(), 1) << c.why;
        block(c.block);
        play_a_move();
        unblock();
        EXPECT_EQ(error_boxes.size(), 2) << c.why;
        main_window->shutdown();
        main_window.reset();
    }
}

// A new entry in the hall of fame, and a change of mode, are saved at once.
TEST_F(SaveFailureTest, HighscoresAndModeSwitchTellTheirOwnFailure)
{
    for (const BlockCase& c : kBlocks) {
        begin_case();
        install_standard_libraries();
        start({{SettingsStore::Autosave, "0"}});
        block(c.block);
        set_score(game(), 500);
        modal.then_result(1);  // the game-over window
        modal.then([](QDialog* d) {
            control<QLineEdit>(d, "nameEdit")->setText(QStringLiteral("Ann"));
            control<QPushButton>(d, "okButton")->click();
        });
        modal.then_result(1);  // the highscores window
        choose("newGameAction");
        modal.then_result(ModeChangeDialog::kYes);
        modal.then_result(1);  // the game-over window
        choose("difficultModeAction");
        unblock();
        EXPECT_TRUE(modal.all_answered());
        EXPECT_EQ(error_boxes, QStringList({expected_text("The highscores", c), expected_text("The settings", c)}))
            << c.why;
        main_window->shutdown();
        main_window.reset();
    }
}

}  // namespace
