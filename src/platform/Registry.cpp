#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// Enough to run into a full disk or a file size limit the way the real
// write did, small enough to cost nothing.
constexpr qint64 kProbeBytes = 4096;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Creates the missing folders of `path`; why not, or empty.
QString createFolder(const QString& path)
{
    QStringList missing;
    QString existing = QDir::cleanPath(path);
    while (!QFileInfo::exists(existing)) {
        missing.prepend(existing);
        existing = QFileInfo(existing).absolutePath();
    }
    if (!QFileInfo(existing).isDir())
        return QStringLiteral("%1 is not a folder").arg(existing);
    for (const QString& folder : missing)
        if (::mkdir(QFile::encodeName(folder).constData(), 0777) != 0 && errno != EEXIST)
            return systemError();
    return {};
}

// Writes `bytes` into a new file in `folder` and removes it again; why that
// failed, or empty.
QString writeScratchFile(const QString& folder, qint64 bytes)
{
    QByteArray name = QFile::encodeName(folder + QStringLiteral("/.orbel-write-test-XXXXXX"));
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return systemError();
    QString problem;
    const QByteArray filler(bytes, ' ');
    qint64 written = 0;
    while (written < bytes && problem.isEmpty()) {
        const ssize_t count = ::write(fd, filler.constData() + written, static_cast<std::size_t>(bytes - written));
        if (count >= 0)
            written += count;
        else if (errno != EINTR)
            problem = systemError();
    }
    if (problem.isEmpty() && ::fsync(fd) != 0)
        problem = systemError();
    ::close(fd);
    ::unlink(name.constData());
    return problem;
}
}  // namespace

Registry::Registry(const QString& key)
    : key_(key), store_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel"))
{}

Registry::~Registry() = default;

QString Registry::fileName() const
{
    return store_->fileName();
}

bool Registry::keyExists() const
{
    store_->beginGroup(key_);
    const bool exists = !store_->childKeys().isEmpty();
    store_->endGroup();
    return exists;
}

bool Registry::open(bool create)
{
    open_ = create || keyExists();
    return open_;
}

std::optional<QString> Registry::readString(const QString& name, qsizetype longest) const
{
    const QVariant value = store_->value(key_ + '/' + name);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = value.toString();
    if (text.size() > longest)
        return std::nullopt;
    return text;
}

bool Registry::writeString(const QString& name, const QString& value)
{
    return writeString(key_, name, value);
}

bool Registry::writeString(const QString& key, const QString& name, const QString& value)
{
    if (!open_)
        return false;
    store_->setValue(key + '/' + name, value);
    return true;
}

bool Registry::writeBinary(const QString& name, const QByteArray& value)
{
    if (!open_)
        return false;
    store_->setValue(key_ + '/' + name, value);
    return true;
}

// Removing keys one by one costs a pass over the file each; with thousands of
// stray keys it is far quicker to start from nothing and put the kept ones back.
void Registry::keepOnly(const QStringList& names)
{
    const QSet<QString> wanted(names.cbegin(), names.cend());
    const QStringList present = store_->allKeys();
    if (std::all_of(present.cbegin(), present.cend(), [&wanted](const QString& key) { return wanted.contains(key); }))
        return;
    QList<std::pair<QString, QVariant>> kept;
    for (const QString& key : present)
        if (wanted.contains(key))
            kept.append({key, store_->value(key)});
    store_->clear();
    for (const auto& [key, value] : kept)
        store_->setValue(key, value);
}

bool Registry::close()
{
    open_ = false;
    store_->sync();
    failure_.clear();
    if (store_->status() == QSettings::NoError || writtenOverDamage())
        return true;
    failure_ = explainWriteFailure();
    return false;
}

// QSettings keeps the first error it meets: a file damaged when it was read
// reports a format error even after a write that replaced it with a sound
// one. The file read afresh tells the two apart.
bool Registry::writtenOverDamage() const
{
    if (store_->status() != QSettings::FormatError)
        return false;
    const QSettings reread(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
    return reread.status() == QSettings::NoError;
}

// QSettings only says that the write failed. Repeating its steps with the
// system's own calls finds the reason: the folder, the file itself, then a
// new file beside it as large as the old one, which runs into a full disk
// the same way. The settings file is never changed here.
QString Registry::explainWriteFailure() const
{
    const QFileInfo file(store_->fileName());
    const QString folder = file.absolutePath();
    if (const QString problem = createFolder(folder); !problem.isEmpty())
        return QStringLiteral("the folder %1 cannot be created: %2").arg(folder, problem);
    if (file.exists()) {
        const int existing = ::open(QFile::encodeName(file.absoluteFilePath()).constData(), O_WRONLY | O_CLOEXEC);
        if (existing < 0)
            return systemError();
        ::close(existing);
    }
    if (QString problem = writeScratchFile(folder, std::max(file.size(), kProbeBytes)); !problem.isEmpty())
        return problem;
    return QStringLiteral("the file could not be written");
}

}  // namespace platform
