#pragma once

#include "ViewerFiles.h"
#include "engine/GameMode.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <set>

namespace service {

// The folder the web server serves the pages from.
//
// A page never shows what the database does not hold: the pages of a change
// are staged beside the shown ones while the change is written, and put in
// place only once it is committed. One process at a time holds the folder
// from before its transaction until its pages are in place, so pages go up in
// the order their changes were committed. A process killed before its commit
// leaves the shown pages as they were; one killed after it leaves them a
// change behind, until the next ingest or render puts up pages of the whole
// database.
//
// The replay files of the rows the pages show live in the folder replays/
// beside them, under the names the pages link. They are staged with the
// pages and put in place before them, so a shown link always finds its file;
// the files no page links any more are removed once the pages are up.
//
// The viewer's files (ViewerFiles) live beside the pages, its pictures in
// pictures/. They are staged the same way and put in place first of all, so
// a page's watch link always finds a whole viewer.
class PageFolder {
public:
    enum class Hold { Held, Busy, Failed };

    explicit PageFolder(QString path);
    ~PageFolder();
    PageFolder(const PageFolder&) = delete;
    PageFolder& operator=(const PageFolder&) = delete;

    // Holds the folder for this process until it is destroyed, waiting up to
    // `patience` for another process to let go of it. On failure, why says
    // what went wrong.
    Hold hold(std::chrono::milliseconds patience, QString* why);

    // Writes the page of the mode beside the shown one, whole and on disk;
    // nothing shows it yet. On failure, why says what went wrong.
    bool stage(GameMode mode, const QByteArray& page, QString* why);
    // Notes that a staged page links `link` (protocol::page::replay_link's)
    // and writes the replay beside the shown file, whole and on disk, unless
    // that file holds these bytes already and is readable by everyone;
    // `rewrite` writes it in any case.
    // On failure, why says what went wrong.
    bool stage_replay(const QString& link, const QByteArray& replay, bool rewrite, QString* why);
    // Writes each of the viewer's files beside the shown one, whole and on
    // disk, unless the shown file holds its bytes already and is readable by
    // everyone; `rewrite` writes every one. On failure, why says what went wrong.
    bool stage_viewer(const ViewerFiles& viewer, bool rewrite, QString* why);
    // Puts every staged viewer file and replay file, and then every staged page, in place of
    // the shown one, each at once, so a reader sees the old file or the new
    // one, never a part. The files are readable by everyone.
    bool publish(QString* why);
    // Once publish() has put the pages up: removes the replay files that no
    // page links any more, and any staged by a process that did not finish;
    // and the viewer's files staged by such a process.
    bool remove_unlinked_replays(QString* why);

private:
    QString page_path(GameMode mode) const;
    QString staged_path(GameMode mode) const;
    QString replay_folder() const;
    QString replay_path(const QString& link) const;
    QString staged_replay_path(const QString& link) const;
    bool make_replay_folder(QString* why);
    bool make_folder(const QString& path, QString* why);
    bool publish_replays(QString* why);
    bool publish_viewer(QString* why);
    bool remove_unfinished_viewer_files(QString* why);

    QString path_;
    int lock_fd_ = -1;
    std::set<GameMode> staged_;
    std::set<QString> linked_;
    std::set<QString> staged_replays_;
    QStringList viewer_names_;
    // The viewer's files staged, in the order they go up: the page last.
    QStringList staged_viewer_;
    bool published_ = false;
};

}  // namespace service
