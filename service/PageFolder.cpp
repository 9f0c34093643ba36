/*
 * Puts web pages, replay files and viewer files in place by writing each under a hidden staged
 * name, syncing it, and later renaming it over the shown file. The calls build on one another:
 * hold takes the folder's lock, the stage methods write and note what is ready, publish renames
 * what was noted, and remove_unlinked_replays then clears leftovers. They share the sets of staged
 * names, the set of linked replays and the published_ flag, which keeps the removal from running
 * before the new pages are up. Failures come back as a false or Hold value with a text taken from
 * errno.
 */
#include "PageFolder.h"

#include "protocol/HighscorePageFormat.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace service {

namespace {
const QString kLockName = QStringLiteral(".orbeline-scores.lock");
// Both the functions that build staged names and those that recognise leftovers depend on this
// suffix, so a file staged under another one would not be cleaned up.
const QString kStagedSuffix = QStringLiteral(".staged");
// The folder of the replay files, as the pages' links name it.
const QString kReplayFolder = QStringLiteral("replays");
constexpr mode_t kReadableByAll = 0644;
constexpr mode_t kFolderReadableByAll = 0755;

// Reads errno, so it must run before another call can overwrite the value of the failed one.
QString system_error()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

bool write_all(int fd, const QByteArray& bytes)
{
    // A single write may take fewer bytes than asked, so the loop goes on from the count reached.
    // An interrupted call adds 0 and is tried again; an empty array succeeds without a write.
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count
            = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (count < 0 && errno != EINTR)
            return false;
        written += count < 0 ? 0 : count;
    }
    return true;
}

// The file whole and on disk, readable by everyone; on failure, error says why.
bool write_whole(const QString& path, const QByteArray& bytes, QString* error)
{
    // O_TRUNC lets a staged file left by a killed process be overwritten. The mode given here is
    // cut by the umask and ignored for a file that exists, which is why fchmod sets it again.
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kReadableByAll);
    // The chain stops at the first step that fails, so errno still belongs to that step when the
    // text is taken, ahead of the close. After a success the text means nothing, and callers read
    // it only on failure.
    const bool written = fd >= 0 && ::fchmod(fd, kReadableByAll) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
    *error = system_error();
    if (fd >= 0)
        ::close(fd);
    return written;
}

// Whether the file is one this class wrote with these bytes, readable by everyone.
bool holds(const QString& path, const QByteArray& bytes)
{
    struct stat status {};
    // The mask takes in the setuid, setgid and sticky bits, so a file of mode 0600 or 0664 does
    // not match and is staged anew. Comparing sizes first spares reading a file that cannot be
    // equal.
    if (::stat(native(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)
        || (status.st_mode & 07777) != kReadableByAll || status.st_size != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// ".regular-17.replay.staged", as stage_replay names them.
bool is_staged_replay_name(const QString& name)
{
    // For ".regular-17.replay.staged", 25 characters long, mid takes 25 - 1 - 7 = 17 characters
    // from position 1, and "replays/regular-17.replay" is put to the link check.
    return name.startsWith(QLatin1Char('.')) && name.endsWith(kStagedSuffix)
        && protocol::page::is_replay_link(kReplayFolder + QLatin1Char('/')
                                          + name.mid(1, name.size() - 1 - kStagedSuffix.size()));
}

// ".watch.html.staged" beside "watch.html", ".red0005.png.staged" in pictures/.
QString staged_file_path(const QString& path)
{
    // The staged file stays in the folder of the shown one, hence on the same file system, where a
    // rename replaces the target in one step.
    const QFileInfo shown(path);
    return QDir(shown.path()).filePath(QLatin1Char('.') + shown.fileName() + kStagedSuffix);
}

// A rename is on disk only once its folder is.
bool sync_folder(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
}  // namespace

PageFolder::PageFolder(QString path) : path_(std::move(path))
{}

PageFolder::~PageFolder()
{
    // Closing the descriptor drops the lock. The lock file stays: were it deleted, a waiting
    // process could lock the old file while another locks a new one of the same name.
    if (lock_fd_ >= 0)
        ::close(lock_fd_);
}

PageFolder::Hold PageFolder::hold(std::chrono::milliseconds patience, QString* why)
{
    const QString lock_path = QDir(path_).filePath(kLockName);
    // The file's content is not used, only the lock on it. O_CLOEXEC keeps a program started from
    // this process from inheriting the descriptor and with it the lock.
    lock_fd_ = ::open(native(lock_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock_fd_ < 0) {
        *why = QStringLiteral("the pages cannot be written in %1: %2").arg(path_, system_error());
        return Hold::Failed;
    }
    const QDeadlineTimer deadline(patience);
    // With LOCK_NB a folder held elsewhere is reported at once as EWOULDBLOCK, which leaves the
    // waiting, and its limit, to this loop.
    while (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            *why = QStringLiteral("the pages cannot be written in %1: %2: %3").arg(path_, lock_path, system_error());
            return Hold::Failed;
        }
        // Checked only after a try, so a patience of 0 still makes one attempt.
        if (deadline.hasExpired()) {
            *why = QStringLiteral("another delivery is writing the pages in %1").arg(path_);
            return Hold::Busy;
        }
        // Sleeps 5 to 49 ms; the random length keeps several waiting processes from retrying in
        // step.
        QThread::msleep(QRandomGenerator::global()->bounded(5, 50));
    }
    return Hold::Held;
}

bool PageFolder::stage(GameMode mode, const QByteArray& page, QString* why)
{
    QString error;
    if (!write_whole(staged_path(mode), page, &error)) {
        *why = QStringLiteral("the page %1 cannot be written: %2").arg(page_path(mode), error);
        return false;
    }
    // Noted only once the file is whole and synced, so publish does not rename a partly written
    // page. Staging a mode again overwrites its staged file and leaves one entry.
    staged_.insert(mode);
    return true;
}

bool PageFolder::stage_replay(const QString& link, const QByteArray& replay, bool rewrite, QString* why)
{
    // The link becomes part of a path below, so its form is checked before anything uses it.
    if (!protocol::page::is_replay_link(link)) {
        *why = QStringLiteral("%1 is not the name of a replay file").arg(link);
        return false;
    }
    // Noted even when nothing needs writing, because remove_unlinked_replays deletes the replay
    // files missing from this set. Each replay the pages link must therefore pass through here,
    // unchanged ones too.
    linked_.insert(link);
    if (!rewrite && holds(replay_path(link), replay))
        return true;
    if (!make_replay_folder(why))
        return false;
    QString error;
    if (!write_whole(staged_replay_path(link), replay, &error)) {
        *why = QStringLiteral("the replay file %1 cannot be written: %2").arg(replay_path(link), error);
        return false;
    }
    staged_replays_.insert(link);
    return true;
}

// Every file is read before the first is written, so a viewer that cannot
// be read whole leaves nothing behind.
bool PageFolder::stage_viewer(const ViewerFiles& viewer, bool rewrite, QString* why)
{
    std::vector<std::pair<QString, QByteArray>> files;
    for (const QString& name : viewer.names()) {
        std::optional<QByteArray> bytes = viewer.read(name, why);
        if (!bytes)
            return false;
        files.emplace_back(name, std::move(*bytes));
    }
    // Kept apart from the staged list, since the clean-up must also recognise leftovers of files
    // that needed no staging this time.
    viewer_names_ = viewer.names();
    staged_viewer_.clear();
    for (const auto& [name, bytes] : files) {
        const QString shown = QDir(path_).filePath(name);
        if (!rewrite && holds(shown, bytes))
            continue;
        const QString folder = QFileInfo(shown).path();
        // Files directly beside the pages need no folder. For others one mkdir is made, which
        // creates a single level and not its missing parents.
        if (QDir(folder) != QDir(path_) && !make_folder(folder, why))
            return false;
        QString error;
        if (!write_whole(staged_file_path(shown), bytes, &error)) {
            *why = QStringLiteral("the viewer's file %1 cannot be written: %2").arg(shown, error);
            return false;
        }
        staged_viewer_ << name;
    }
    // What the page loads goes up before the page.
    std::stable_partition(staged_viewer_.begin(), staged_viewer_.end(),
                          [](const QString& name) { return !name.endsWith(QLatin1String(".html")); });
    return true;
}

bool PageFolder::make_replay_folder(QString* why)
{
    return make_folder(replay_folder(), why);
}

// The folder is made readable by everyone whatever the umask of the mail
// server, so the web server can serve it.
bool PageFolder::make_folder(const QString& path, QString* why)
{
    const QByteArray folder = native(path);
    // Under a umask of 077 mkdir alone would leave 0700, so chmod sets the full mode. The sync of
    // path_ puts the new folder's own entry on disk.
    if (::mkdir(folder.constData(), kFolderReadableByAll) == 0) {
        if (::chmod(folder.constData(), kFolderReadableByAll) == 0 && sync_folder(path_))
            return true;
    } else if (errno == EEXIST) {
        // A folder that exists already is accepted with the mode it has.
        return true;
    }
    *why = QStringLiteral("the folder %1 cannot be made: %2").arg(path, system_error());
    return false;
}

bool PageFolder::publish(QString* why)
{
    // Viewer and replays go first, and a failure there returns before a page is renamed, so no new
    // page can link a file that is not in place.
    if (!publish_viewer(why) || !publish_replays(why))
        return false;
    for (GameMode mode : staged_) {
        if (::rename(native(staged_path(mode)).constData(), native(page_path(mode)).constData()) != 0) {
            *why = QStringLiteral("the page %1 cannot be put in place: %2").arg(page_path(mode), system_error());
            return false;
        }
    }
    staged_.clear();
    if (!sync_folder(path_)) {
        *why = QStringLiteral("the folder %1 cannot be synced: %2").arg(path_, system_error());
        return false;
    }
    // Set only after the renames are synced; until then remove_unlinked_replays deletes nothing.
    published_ = true;
    return true;
}

bool PageFolder::publish_viewer(QString* why)
{
    std::set<QString> folders;
    for (const QString& name : std::as_const(staged_viewer_)) {
        const QString shown = QDir(path_).filePath(name);
        if (::rename(native(staged_file_path(shown)).constData(), native(shown).constData()) != 0) {
            *why = QStringLiteral("the viewer's file %1 cannot be put in place: %2").arg(shown, system_error());
            return false;
        }
        // A set, so that many pictures from one folder cost one sync after the last rename.
        folders.insert(QFileInfo(shown).path());
    }
    staged_viewer_.clear();
    for (const QString& folder : folders) {
        if (!sync_folder(folder)) {
            *why = QStringLiteral("the folder %1 cannot be synced: %2").arg(folder, system_error());
            return false;
        }
    }
    return true;
}

bool PageFolder::publish_replays(QString* why)
{
    // Without staged replays the folder may not exist yet, and syncing it would fail the whole
    // publish.
    if (staged_replays_.empty())
        return true;
    for (const QString& link : staged_replays_) {
        if (::rename(native(staged_replay_path(link)).constData(), native(replay_path(link)).constData()) != 0) {
            *why = QStringLiteral("the replay file %1 cannot be put in place: %2")
                       .arg(replay_path(link), system_error());
            return false;
        }
    }
    staged_replays_.clear();
    if (!sync_folder(replay_folder())) {
        *why = QStringLiteral("the folder %1 cannot be synced: %2").arg(replay_folder(), system_error());
        return false;
    }
    return true;
}

// Only files of the names this class writes are touched; the folder is held,
// so no other process is staging meanwhile.
bool PageFolder::remove_unlinked_replays(QString* why)
{
    const QDir folder(replay_folder());
    if (published_ && !remove_unfinished_viewer_files(why))
        return false;
    // Before a publish the shown pages may still link files that linked_ does not name, so nothing
    // is removed. A missing folder has nothing to remove.
    if (!published_ || !folder.exists())
        return true;
    bool removed = false;
    // Staged names begin with a dot and would not be listed without the Hidden flag.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString link = kReplayFolder + QLatin1Char('/') + name;
        const bool ours = protocol::page::is_replay_link(link) || is_staged_replay_name(name);
        if (!ours || linked_.count(link) != 0)
            continue;
        // A file that is already gone is the result wanted, so ENOENT does not count as a failure.
        if (::unlink(native(folder.filePath(name)).constData()) != 0 && errno != ENOENT) {
            *why
                = QStringLiteral("the replay file %1 cannot be removed: %2").arg(folder.filePath(name), system_error());
            return false;
        }
        removed = true;
    }
    if (removed && !sync_folder(replay_folder())) {
        *why = QStringLiteral("the folder %1 cannot be synced: %2").arg(replay_folder(), system_error());
        return false;
    }
    return true;
}

// The staged viewer files a process killed before it published them left;
// each folder of the viewer is listed once.
bool PageFolder::remove_unfinished_viewer_files(QString* why)
{
    std::set<QString> folders;
    // "watch.html" gives the folder "." and "pictures/red0005.png" gives "pictures". Without a
    // call of stage_viewer there are no names, and nothing is removed.
    for (const QString& name : std::as_const(viewer_names_))
        folders.insert(QFileInfo(name).path());
    for (const QString& folder : folders) {
        const QDir listed(QDir(path_).filePath(folder));
        const QString prefix = folder == QLatin1String(".") ? QString() : folder + QLatin1Char('/');
        for (const QString& file :
             listed.entryList({QStringLiteral(".*") + kStagedSuffix}, QDir::Files | QDir::Hidden)) {
            // In pictures, ".red0005.png.staged" of 19 characters yields the 11 of "red0005.png",
            // and the prefix makes it "pictures/red0005.png", the form viewer_names_ holds.
            const QString name = prefix + file.mid(1, file.size() - 1 - kStagedSuffix.size());
            // Staged pages in the same folder match the filter as well; this test leaves them
            // alone.
            if (!viewer_names_.contains(name))
                continue;
            if (::unlink(native(listed.filePath(file)).constData()) != 0 && errno != ENOENT) {
                *why = QStringLiteral("the staged file %1 cannot be removed: %2")
                           .arg(listed.filePath(file), system_error());
                return false;
            }
        }
    }
    return true;
}

QString PageFolder::page_path(GameMode mode) const
{
    return QDir(path_).filePath(protocol::page::file_name(mode));
}

QString PageFolder::staged_path(GameMode mode) const
{
    return QDir(path_).filePath(QLatin1Char('.') + protocol::page::file_name(mode) + kStagedSuffix);
}

QString PageFolder::replay_folder() const
{
    return QDir(path_).filePath(kReplayFolder);
}

QString PageFolder::replay_path(const QString& link) const
{
    // The link already starts with the replay folder's name, so it is joined to path_ and not to
    // replay_folder().
    return QDir(path_).filePath(link);
}

QString PageFolder::staged_replay_path(const QString& link) const
{
    // "replays/regular-17.replay" is staged as ".regular-17.replay.staged" in the replay folder.
    // is_staged_replay_name undoes this naming, so the two must change together.
    return QDir(replay_folder()).filePath(QLatin1Char('.') + QFileInfo(link).fileName() + kStagedSuffix);
}

}  // namespace service
