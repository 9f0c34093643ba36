#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

namespace platform {

// The text of a settings file in the INI syntax that QSettings reads:
// "[group]" sections, "key=value" lines, values quoted and escaped as
// QSettings writes them. Keys are "group/name"; a key without a group goes
// to [General]. Values may be texts, lists of texts and byte arrays; a value
// of any other type is left out.
QByteArray ini_text(const QMap<QString, QVariant>& values);

}  // namespace platform
