#pragma once

#include <QString>

namespace platform {

// A file of the player's data folder, which is made when missing: the
// journal of postings and the website pages last fetched live there.
QString data_file(const QString& name);

}  // namespace platform
