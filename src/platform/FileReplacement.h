#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

// Puts `contents` in place of the file at `path` all at once: written to a
// new file beside it, synced, then renamed over it, and the folder synced.
// Missing folders are made. Why it failed, or empty; on failure the old file
// is as it was.
QString replace_file(const QString& path, const QByteArray& contents);

// Removes from `folder` what replace_file leaves beside a file when the
// program is stopped while it writes (".NAME-XXXXXX"), for each NAME that
// `replaced` takes for one of the program's files.
void remove_scratch_files(const QString& folder, const std::function<bool(const QString& name)>& replaced);

}  // namespace platform
