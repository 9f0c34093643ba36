#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Where the files of the installation are looked for, in this order: the
// program's own folder, then the installed data folder.
QStringList install_folders();

// The first existing file of that name in install_folders(); empty when none.
QString find_installed_file(const QString& name);

// Replaces the folders above; an empty list restores them. For tests.
void override_install_folders(const QStringList& folders);

}  // namespace platform
