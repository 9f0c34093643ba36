/*
 * Plays the Load Additional Graphics command against a running main window. A test starts the
 * window, queues the answers to the explanation and the file dialog, and then chooses the action,
 * which uses them up in order. An accepted library must change the screen, the remembered path and
 * the pictures in other dialogs; after a cancelled or refused one, the screen and the path must be
 * as before. Damaged libraries are made by changing bytes of a built one, so that the reason for
 * the refusal is known.
 */
#include "dialogs/GraphicsLibraryDialog.h"
#include "engine/BallPictures.h"
#include "platform/PeResources.h"
#include "platform/ResourceModule.h"
#include "protocol/CoreText.h"
#include "support/ModelChange.h"
#include "support/StartedWindowFixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

class LoadGraphicsTest : public StartedWindowFixture {
protected:
    // Only queues the click, which happens when the explanation dialog opens. Call it before
    // choose_file, since the answers are used in order.
    void go_on()
    {
        modal.then([](QDialog* d) { control<QPushButton>(d, "goOnButton")->click(); });
    }

    void choose_file(const QString& path)
    {
        // Typed as a player types it: selectFile leaves the name field alone
        // while it has the focus, and the dialog then has nothing to open.
        modal.then([path](QDialog* d) {
            // fileNameEdit is the name field of Qt's own file dialog, so this works only while the
            // platform's native dialog is not used.
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(path);
            // QFileDialog makes accept protected, but it is virtual and public in QDialog, so the
            // call through the base pointer still runs the file dialog's own version.
            d->accept();
        });
    }

    QString scratch_file(const QString& name, const QByteArray& bytes)
    {
        const QString path = install->filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The whole client area as it looks now.
    QImage screen() const { return shown_at(*main_window, QRect(QPoint(0, 0), BoardView::kClientSize)); }
};

class AddOnTest : public LoadGraphicsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AddOnTest, NewLibraryRedrawsEverythingAndIsRemembered)
{
    start();
    // With 1234 each digit equals its place, so place k is expected to show the picture lcdk:
    // place 2 shows lcd2.
    set_score(game(), 1234);
    const std::vector<int> codes = board();
    const QString add_on = built_file(GetParam());
    const auto library = open_built_library(GetParam());
    go_on();
    choose_file(add_on);
    choose("loadGraphicsAction");
    EXPECT_TRUE(modal.all_answered());
    EXPECT_TRUE(modal.unexpected.isEmpty()) << modal.unexpected.join(", ").toStdString();

    Game& engine = game();
    EXPECT_EQ(board(), codes);
    for (int n = 0; n < 81; ++n) {
        EXPECT_EQ(shown_at(*main_window, BoardView::square_rect(n)),
                  screen_picture(*library, core_text::to_qt(ball_pictures::of_square(engine.shown().square(n)))))
            << n;
    }
    for (int slot = 0; slot < 3; ++slot) {
        EXPECT_EQ(shown_at(*main_window, BoardView::preview_rect(slot)),
                  screen_picture(*library, core_text::to_qt(*ball_pictures::of_preview(engine.shown().preview(slot)))));
    }
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(shown_at(*main_window, main_window->board_view().score_display().place(k)),
                  screen_picture(*library, QString("lcd%1").arg(k)));
    EXPECT_EQ(engine.model().preview_slot, 0);
    EXPECT_EQ(shown_at(*main_window, BoardView::next_caption_rect()), screen_picture(*library, "next"));
    EXPECT_EQ(line(SettingsStore::GraphicsLibrary), add_on);
    EXPECT_TRUE(session().animating());
    EXPECT_TRUE(error_boxes.isEmpty());

    // The windows that show a picture of the library show the new one.
    QImage game_over;
    QImage title;
    modal.then([&](QDialog* d) {
        game_over = control<platform::ImageControl>(d, "gameOverPicture")->picture();
        d->done(1);
    });
    modal.then([&](QDialog* d) {
        title = control<platform::ImageControl>(d, "titlePicture")->picture();
        d->done(1);
    });
    // The score goes to 0 so that the new game leads straight to the game-over window, the one the
    // first answer expects.
    set_score(game(), 0);
    choose("newGameAction");
    choose("aboutAction");
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(game_over, library_picture(*library, "game_over"));
    EXPECT_EQ(title, library_picture(*library, "title"));
}

INSTANTIATE_TEST_SUITE_P(Installed, AddOnTest, ::testing::Values("orglass.obr", "orsymbol.obr"), [](const auto& info) {
    const std::string file = info.param;
    // GoogleTest allows no dot in a test name, so orglass.obr becomes orglass.
    return file.substr(0, file.find('.'));
});

// The standard library has no caption of its own: after an add-on's, the program's comes back.
TEST_F(LoadGraphicsTest, ALibraryWithoutACaptionBringsBackTheProgramsOwn)
{
    const auto glass = open_built_library("orglass.obr");
    start({{SettingsStore::GraphicsLibrary, built_file("orglass.obr")}});
    // Without the add-on's caption on screen first, the last check could not tell a caption that
    // came back from one that never left.
    ASSERT_EQ(shown_at(*main_window, BoardView::next_caption_rect()), screen_picture(*glass, "next"));
    go_on();
    choose_file(built_file("orestd.obr"));
    choose("loadGraphicsAction");
    EXPECT_TRUE(modal.all_answered());
    EXPECT_EQ(line(SettingsStore::GraphicsLibrary), built_file("orestd.obr"));
    // QImage compares the formats too, so the built-in picture is converted to the one the screen
    // picture has.
    EXPECT_EQ(shown_at(*main_window, BoardView::next_caption_rect()),
              QImage(QStringLiteral(":/builtin/next.png")).convertToFormat(QImage::Format_RGB32));
}

TEST_F(LoadGraphicsTest, CancelAndRefusalChangeNothing)
{
    const struct {
        const char* why;
        // A function rather than a ready answer, because a case queues one answer or two, and the
        // loop calls it only after the window has started.
        std::function<void()> answers;
        bool low_colour;
        QStringList boxes;
    } cases[] = {
        {"explanation cancelled", [this] { modal.then_result(2); }, false, {}},
        {"explanation closed", [this] { modal.then([](QDialog* d) { d->reject(); }); }, false, {}},
        {"go on at 8 bits",
         [this] { go_on(); },
         true,
         {"Color Depth is too low!: You are currently running the desktop with only 256 colors or less. Please switch "
          "to a higher color depth before loading an graphic addon."}},
        {"file dialog cancelled",
         [this] {
             go_on();
             modal.then([](QDialog* d) { d->reject(); });
         },
         false,
         {}},
    };
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        if (c.low_colour)
            qputenv("ORBELINE_COLOR_DEPTH", "8");
        // At 8 bits a warning line of 1 would bring up the colour-depth warning during the start,
        // so it is switched off and the test meets only the dialogs of the command.
        start({{SettingsStore::WarnLowColour, "0"}});
        const QImage before = screen();
        const QString library_line = line(SettingsStore::GraphicsLibrary);
        c.answers();
        choose("loadGraphicsAction");
        EXPECT_TRUE(modal.all_answered()) << c.why;
        EXPECT_TRUE(screen() == before) << c.why;
        EXPECT_EQ(line(SettingsStore::GraphicsLibrary), library_line) << c.why;
        EXPECT_EQ(error_boxes, c.boxes) << c.why;
        EXPECT_TRUE(session().animating()) << c.why;
        main_window->shutdown();
        main_window.reset();
        // The environment outlasts the window; left set, the 8 bits would carry over into the next
        // case.
        qunsetenv("ORBELINE_COLOR_DEPTH");
    }
}

// A file that is no graphics library is refused with what the file reader
// found wrong with it, and the current library stays.
TEST_F(LoadGraphicsTest, FilesThatAreNoLibraryAreRefusedWithTheReason)
{
    QByteArray library;
    {
        QFile glass(built_file("orglass.obr"));
        ASSERT_TRUE(glass.open(QIODevice::ReadOnly));
        library = glass.readAll();
    }
    QByteArray unknown_headers = library;
    // The PE signature takes 4 bytes and the file header after it 20, so offset 24 is the first
    // byte of the optional header, the low byte of its magic number. Clearing it turns 0x10B into
    // 0x100, which marks no known kind of header. The length 4 is passed because the literal
    // itself contains zero bytes.
    unknown_headers[static_cast<qsizetype>(library.indexOf(QByteArray("PE\0\0", 4))) + 24] = 0;
    // The first 3000 bytes still hold readable headers, so the cut-off library is refused for its
    // resources and not for its headers.
    const struct {
        const char* why;
        QString name;
        QByteArray bytes;
        const char* problem;
    } cases[] = {
        {"a text file", "notes.obr", "not a library", "it is not a resource module (it has no PE header)"},
        {"an empty file", "empty.obr", "", "it is empty"},
        {"a library with headers of an unknown kind", "headers.obr", unknown_headers, "its PE headers are damaged"},
        {"a cut-off library", "cut.obr", library.left(3000), "its resources are damaged or cut short"},
    };
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        start();
        const QImage before = screen();
        const QString library_line = line(SettingsStore::GraphicsLibrary);
        const QString file = scratch_file(c.name, c.bytes);
        go_on();
        choose_file(file);
        choose("loadGraphicsAction");
        EXPECT_TRUE(modal.all_answered()) << c.why;
        EXPECT_EQ(error_boxes,
                  QStringList{QStringLiteral("Load Additional Graphics: The file \"%1\" cannot be used as a graphics "
                                             "library: %2.")
                                  .arg(file, c.problem)})
            << c.why;
        EXPECT_TRUE(screen() == before) << c.why;
        EXPECT_EQ(main_window->library()->file_path(), install->filePath("orestd.obr")) << c.why;
        EXPECT_EQ(line(SettingsStore::GraphicsLibrary), library_line) << c.why;
        EXPECT_TRUE(session().animating()) << c.why;
        main_window->shutdown();
        main_window.reset();
    }
}

// The file dialog opens where the game's libraries are installed, not in
// the folder the game was started from; later it opens where the last
// library was chosen.
TEST_F(LoadGraphicsTest, TheFileDialogOpensInTheFolderOfTheInstalledLibraries)
{
    start();
    QString first_folder;
    QString second_folder;
    go_on();
    modal.then([&](QDialog* d) {
        // The folder is read before selectFile, which would switch the dialog to the folder of the
        // chosen file.
        first_folder = static_cast<QFileDialog*>(d)->directory().absolutePath();
        static_cast<QFileDialog*>(d)->selectFile(built_file("orglass.obr"));
        d->accept();
    });
    choose("loadGraphicsAction");
    go_on();
    modal.then([&](QDialog* d) {
        second_folder = static_cast<QFileDialog*>(d)->directory().absolutePath();
        d->reject();
    });
    choose("loadGraphicsAction");
    EXPECT_TRUE(modal.all_answered());
    // If the two folders were the same, the next check could not tell which of them the dialog
    // used.
    EXPECT_NE(QDir::currentPath(), install->path());
    EXPECT_EQ(first_folder, QDir(install->path()).absolutePath());
    EXPECT_EQ(second_folder, QFileInfo(built_file("orglass.obr")).absolutePath());
    EXPECT_EQ(line(SettingsStore::GraphicsLibrary), built_file("orglass.obr"));
}

// The add-on library with some of its resources damaged, as a file.
class DamagedLibrary {
public:
    // The file is read into memory and changed only there, so the built library stays intact for
    // the other tests.
    DamagedLibrary() : bytes_(read_file(built_file("orglass.obr"))) {}

    // The resource of that name is stored under another name of the same length.
    DamagedLibrary& without(const char* name, const char* instead)
    {
        // The new name must be as long as the old one: red0007 and rex0007 both take 14 bytes, so
        // nothing behind them moves. Only the first match is replaced, and a name that is not
        // found is reported and leaves the bytes unchanged.
        const QByteArray from = utf16(name);
        const qsizetype at = bytes_.indexOf(from);
        EXPECT_GE(at, 0) << name;
        if (at >= 0)
            bytes_.replace(at, from.size(), utf16(instead));
        return *this;
    }

    // The bitmap claims to be run-length compressed.
    DamagedLibrary& compressed(std::u16string_view name)
    {
        const qsizetype at = offset_of(platform::kTypeBitmap, name);
        // A bitmap resource begins with its info header, without a file header. The compression
        // field sits at offset 16, after size, width and height with 4 bytes each and planes and
        // bit count with 2 each; a 2 there means run lengths for 4-bit pixels.
        bytes_[at + 16] = 2;
        return *this;
    }

    // The sound no longer starts as a wave does.
    DamagedLibrary& no_wave(std::u16string_view name)
    {
        // A wave file opens with the four letters RIFF. Four others take their place, so the sound
        // keeps its length and offset.
        bytes_.replace(offset_of(platform::kTypeWave, name), 4, "JUNK");
        return *this;
    }

    const QByteArray& bytes() const { return bytes_; }

private:
    static QByteArray read_file(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    static QByteArray utf16(const char* name)
    {
        // The names are searched for in upper case UTF-16, two bytes per character and without a
        // closing zero. The bytes are copied, so the result outlives the local string.
        const QString upper = QString::fromLatin1(name).toUpper();
        return QByteArray(reinterpret_cast<const char*>(upper.utf16()), upper.size() * 2);
    }

    qsizetype offset_of(std::u16string_view type, std::u16string_view name) const
    {
        const auto* start = reinterpret_cast<const std::uint8_t*>(bytes_.constData());
        // The bytes are parsed afresh on each call, so earlier changes in a chain are seen. What
        // find returns points into the same bytes, and its distance from start is the offset
        // within the file.
        const auto resources = platform::PeResources::parse({start, static_cast<std::size_t>(bytes_.size())});
        const auto data = resources ? resources->find(type, name) : std::nullopt;
        EXPECT_TRUE(data.has_value());
        return data ? data->data() - start : 0;
    }

    QByteArray bytes_;
};

// A library that lacks a picture or a sound the game needs, or holds one
// damaged, would show a broken board at the next redraw: it is refused with
// the first such resource named, and the current library stays.
TEST_F(LoadGraphicsTest, LibrariesThatLackOrDamageAResourceAreRefusedWithItsName)
{
    // Each chained call returns a reference to a temporary, which is copied into the table before
    // it goes away. The case with two faults pins down the order of the check: blue0002 is named
    // although lcd3 is damaged too.
    const struct {
        const char* why;
        DamagedLibrary library;
        const char* problem;
    } cases[] = {
        {"a ball picture missing", DamagedLibrary().without("red0007", "rex0007"),
         "its picture \"red0007\" is missing"},
        {"the empty square missing", DamagedLibrary().without("empty", "emptx"), "its picture \"empty\" is missing"},
        {"a digit compressed", DamagedLibrary().compressed(u"LCD3"), "its picture \"lcd3\" is damaged"},
        {"a blast frame compressed", DamagedLibrary().compressed(u"DYNAMIT0015"),
         "its picture \"dynamit0015\" is damaged"},
        {"a digit damaged and a ball missing: the ball comes first",
         DamagedLibrary().compressed(u"LCD3").without("blue0002", "bluf0002"), "its picture \"blue0002\" is missing"},
        {"a sound missing", DamagedLibrary().without("error", "errox"), "its sound \"error\" is missing"},
        {"a sound that is no wave", DamagedLibrary().no_wave(u"PLOP_UP"), "its sound \"plop_up\" is damaged"},
    };
    for (const auto& c : cases) {
        begin_case();
        install_standard_libraries();
        start();
        const QImage before = screen();
        const QString library_line = line(SettingsStore::GraphicsLibrary);
        // The cases share one file name; opening it for writing empties the old file first.
        const QString file = scratch_file("damaged.obr", c.library.bytes());
        go_on();
        choose_file(file);
        choose("loadGraphicsAction");
        EXPECT_TRUE(modal.all_answered()) << c.why;
        EXPECT_EQ(error_boxes,
                  QStringList{QStringLiteral("Load Additional Graphics: The file \"%1\" cannot be used as a graphics "
                                             "library: %2.")
                                  .arg(file, c.problem)})
            << c.why;
        EXPECT_TRUE(screen() == before) << c.why;
        EXPECT_EQ(main_window->library()->file_path(), install->filePath("orestd.obr")) << c.why;
        EXPECT_EQ(line(SettingsStore::GraphicsLibrary), library_line) << c.why;
        EXPECT_TRUE(session().animating()) << c.why;
        main_window->shutdown();
        main_window.reset();
    }
}

TEST_F(LoadGraphicsTest, WebsiteButtonOpensTheDownloadPageAndKeepsTheDialogOpen)
{
    start();
    modal.then([](QDialog* d) {
        control<QPushButton>(d, "websiteButton")->click();
        EXPECT_TRUE(d->isVisible());
        // The website button leaves the dialog open, so Cancel is still needed to close it and let
        // choose return.
        control<QPushButton>(d, "cancelButton")->click();
    });
    choose("loadGraphicsAction");
    // The count is asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl("http://www.tundrasoft.example/software/orbel/download.html"));
}

}  // namespace
