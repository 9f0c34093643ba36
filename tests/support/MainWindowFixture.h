#pragma once

#include "board/BoardView.h"
#include "platform/InstallFolders.h"
#include "platform/MessageBox.h"
#include "scores/LocalTable.h"
#include "session/GameSession.h"
#include "support/TestLibraries.h"
#include "windows/MainWindow.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

// A main window whose installation folder is a scratch folder of the test's
// choosing; error boxes are recorded instead of shown.
class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        begin_case();
        platform::observe_error_boxes(
            [this](const QString& caption, const QString& text) { error_boxes << caption + ": " + text; });
    }

    // A fresh start: no settings, an empty installation folder, no boxes seen.
    void begin_case()
    {
        QFile::remove(SettingsStore::file_name());
        QFile::remove(GameSession::statistics_file());
        install = std::make_unique<QTemporaryDir>();
        platform::override_install_folders({install->path()});
        error_boxes.clear();
    }

    void TearDown() override
    {
        platform::observe_error_boxes({});
        platform::override_install_folders({});
        qunsetenv("ORBELINE_COLOR_DEPTH");
    }

    void install_file(const QString& built, const QString& as = {})
    {
        ASSERT_TRUE(QFile::copy(built_file(built), install->filePath(as.isEmpty() ? built : as)));
    }

    void install_standard_libraries()
    {
        install_file("orestd.obr");
        install_file("oreslo.obr");
    }

    // Stores setting lines before the window loads them.
    void store_lines(const std::map<int, QString>& lines)
    {
        SettingsStore store;
        store.load();
        for (const auto& [n, text] : lines)
            store.set_line(n, text);
        ASSERT_TRUE(store.save().isEmpty());
    }

    // Stores the hall of fame of both modes before the window loads it.
    void store_hall_of_fame(const local_table::Tables& tables)
    {
        SettingsStore store;
        store.load();
        store.set_highscore_lines(tables.lines());
        ASSERT_TRUE(store.save().isEmpty());
    }

    // What a main window's board view shows in a place, as pixels.
    static QImage shown_at(MainWindow& window, const QRect& place)
    {
        return const_cast<BoardView&>(window.board_view()).grab(place).toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<QTemporaryDir> install;
    QStringList error_boxes;
};
