/*
 * Checks which graphics library the main window opens at start-up and whether built libraries are
 * complete. A case first sets up the installed files, the stored settings and the colour depth,
 * then schedules the answer to the warning, and only then calls init, whose choice depends on all
 * of these. The other tests cover the messages for missing files, the check for unusable
 * resources, and the hot spots of the hand cursors.
 */
#include "dialogs/ColourDepthWarning.h"
#include "engine/LibraryNames.h"
#include "media/Cursors.h"
#include "media/LibraryPictures.h"
#include "platform/ImageControl.h"
#include "platform/ResourceModule.h"
#include "support/MainWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QPushButton>

namespace {

enum class Files { Both, None, CorruptStandard };
// Deleted differs from None in that the settings still name a library, although no file is there.
enum class Remembered { None, Valid, Deleted, Corrupt };
enum class Answer { NotShown, Ok, NeverAgain };

struct ChoiceCase {
    int depth;
    const char* warn_line;
    Files files;
    Remembered remembered;
    Answer warning;
    const char* opened;  // file name of the library in use; empty when start-up fails
    const char* warn_after;
};

// A usable remembered library wins at both depths tried, 8 and 32, and no warning appears. Without
// one, 8 bits with the warning line at 1 warns and opens oreslo.obr, but with the line at 0 opens
// orestd.obr, so NeverAgain also changes which library the next start takes. The message test
// below picks rows 10 and 11 by index, so new rows belong after them.
const ChoiceCase kChoices[] = {
    {32, "1", Files::Both, Remembered::None, Answer::NotShown, "orestd.obr", "1"},
    {24, "0", Files::Both, Remembered::None, Answer::NotShown, "orestd.obr", "0"},
    {16, "1", Files::Both, Remembered::None, Answer::NotShown, "orestd.obr", "1"},
    {8, "1", Files::Both, Remembered::None, Answer::Ok, "oreslo.obr", "1"},
    {8, "1", Files::Both, Remembered::None, Answer::NeverAgain, "oreslo.obr", "0"},
    {8, "0", Files::Both, Remembered::None, Answer::NotShown, "orestd.obr", "0"},
    {8, "1", Files::Both, Remembered::Valid, Answer::NotShown, "mine.obr", "1"},
    {32, "1", Files::Both, Remembered::Valid, Answer::NotShown, "mine.obr", "1"},
    {32, "1", Files::Both, Remembered::Deleted, Answer::NotShown, "orestd.obr", "1"},
    {8, "1", Files::Both, Remembered::Corrupt, Answer::Ok, "oreslo.obr", "1"},
    {32, "1", Files::None, Remembered::None, Answer::NotShown, "", "1"},
    {8, "1", Files::None, Remembered::None, Answer::Ok, "", "1"},
    {32, "1", Files::CorruptStandard, Remembered::None, Answer::NotShown, "", "1"},
};

class GraphicsLibraryTest : public MainWindowFixture {
protected:
    QString prepare(const ChoiceCase& c)
    {
        if (c.files == Files::Both)
            install_standard_libraries();
        if (c.files == Files::CorruptStandard)
            write_truncated(built_file("orestd.obr"), install->filePath("orestd.obr"));
        // The line holds 1 when no library is remembered; otherwise it holds the full path.
        QString remembered = "1";
        if (c.remembered != Remembered::None)
            remembered = mine.filePath("mine.obr");
        // The folder is shared by the cases and QFile::copy refuses to overwrite, so an old copy
        // has to go first. Its absence is also what makes the Deleted case.
        QFile::remove(mine.filePath("mine.obr"));
        if (c.remembered == Remembered::Valid)
            QFile::copy(built_file("orestd.obr"), remembered);
        if (c.remembered == Remembered::Corrupt)
            write_truncated(built_file("orestd.obr"), remembered);
        store_lines({{SettingsStore::WarnLowColour, c.warn_line}, {SettingsStore::GraphicsLibrary, remembered}});
        qputenv("ORBELINE_COLOR_DEPTH", QByteArray::number(c.depth));
        return remembered;
    }

    static void write_truncated(const QString& from, const QString& to)
    {
        QFile in(from);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(to);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.read(in.size() / 3));
    }

    // Answers the colour-depth warning as soon as it is shown.
    void answer_warning(Answer answer)
    {
        warning_shown = false;
        if (answer == Answer::NotShown)
            return;
        // init does not return while the modal warning is open, so the answer has to be scheduled
        // beforehand. The zero timer fires once an event loop runs, which is the warning's own. If
        // another window or none is up, warning_shown stays false and the test reports it.
        QTimer::singleShot(0, [this, answer] {
            auto* dialog = qobject_cast<ColourDepthWarning*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            warning_shown = true;
            EXPECT_EQ(dialog->windowTitle(), "Warning! Please read closely!");
            // The box is set before the click, because the click closes the dialog.
            dialog->findChild<QCheckBox*>(QStringLiteral("neverAgainBox"))->setChecked(answer == Answer::NeverAgain);
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
    }

    QTemporaryDir mine;
    bool warning_shown = false;
};

TEST_F(GraphicsLibraryTest, ChoosesByDepthWarningAndRememberedLibrary)
{
    for (const ChoiceCase& c : kChoices) {
        begin_case();
        const QString remembered = prepare(c);
        answer_warning(c.warning);
        MainWindow main_window;
        const bool opened = main_window.init();
        const QString where
            = QStringLiteral("depth %1 warn %2 remembered %3").arg(c.depth).arg(c.warn_line).arg(int(c.remembered));
        // An empty file name in the row stands for a failed start, which must also produce exactly
        // one error box.
        EXPECT_EQ(opened, *c.opened != 0) << where.toStdString();
        if (opened) {
            EXPECT_EQ(QFileInfo(main_window.library()->file_path()).fileName(), c.opened) << where.toStdString();
        }
        EXPECT_EQ(warning_shown, c.warning != Answer::NotShown) << where.toStdString();
        EXPECT_EQ(main_window.settings().lines().line(SettingsStore::WarnLowColour), c.warn_after)
            << where.toStdString();
        EXPECT_EQ(main_window.settings().lines().line(SettingsStore::GraphicsLibrary), remembered)
            << where.toStdString();
        EXPECT_EQ(error_boxes.size(), opened ? 0 : 1) << where.toStdString();
    }
}

TEST_F(GraphicsLibraryTest, MissingLibraryMessagesNameTheMissingFile)
{
    // begin_case is not called between the two rows, so error_boxes ends up with both messages in
    // this order.
    for (const ChoiceCase& c : {kChoices[10], kChoices[11]}) {
        prepare(c);
        answer_warning(c.warning);
        MainWindow main_window;
        EXPECT_FALSE(main_window.init());
    }
    EXPECT_EQ(error_boxes,
              QStringList({"Error while loading resources: Your resource File \"orestd.obr\" seems to be missing. "
                           "Please re-install Orbeline.",
                           "Error while loading resources: Your resource File \"oreslo.obr\" seems to be missing. "
                           "\n Please re-install Orbeline."}));
}

// The decoder takes only uncompressed and bit-field bitmaps: every library the
// build makes must pass the check Load Additional Graphics applies.
TEST_F(GraphicsLibraryTest, EveryLibraryOfTheBuildHoldsEveryPictureAndSound)
{
    EXPECT_EQ(media::required_pictures().size(), 125);
    for (const char* name : {"orestd.obr", "oreslo.obr", "orglass.obr"}) {
        const auto library = open_built_library(name);
        ASSERT_TRUE(library) << name;
        EXPECT_EQ(media::first_unusable_resource(*library), "") << name;
    }
    // A library with gaps shows that the check can also fail, and that it names the first gap it
    // meets.
    EXPECT_EQ(media::first_unusable_resource(*open_sparse_library()), "its picture \"empty\" is missing");
}

TEST_F(GraphicsLibraryTest, CursorsAreRegisteredWithTheirHotSpots)
{
    install_standard_libraries();
    MainWindow main_window;
    ASSERT_TRUE(main_window.init());
    // Pick has its hot spot lower than the other two, at 3, 11 instead of 3, 3, so a mix-up with
    // either of them would show.
    const struct {
        Cursor hand;
        QPoint hot_spot;
    } cases[] = {{Cursor::Plain, {3, 3}}, {Cursor::Pick, {3, 11}}, {Cursor::Refuse, {3, 3}}};
    for (const auto& c : cases) {
        EXPECT_EQ(media::cursor(c.hand).hotSpot(), c.hot_spot) << library_names::cursor(c.hand).name;
        EXPECT_EQ(media::cursor(c.hand).pixmap().size(), QSize(32, 32)) << library_names::cursor(c.hand).name;
    }
}

}  // namespace
