#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Puts `contents` in place of the file at `path` all at once: written to a
// new file beside it, synced, then renamed over it, and the folder synced.
// Missing folders are made. Why it failed, or empty; on failure the old file
// is as it was.
QString replace_file(const QString& path, const QByteArray& contents);

}  // namespace platform
