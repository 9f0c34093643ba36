#pragma once

#include "GameMode.h"

#include <QByteArray>
#include <QString>

namespace service {

// The folder the web server serves the pages from.
class PageFolder {
public:
    explicit PageFolder(QString path);

    // Puts the page of the mode in place of the old one at once, through a
    // temporary file renamed over it, so a reader sees the old page or the
    // new one, never a part. The page is readable by everyone. On failure,
    // why says what went wrong and the old page stays.
    bool write(GameMode mode, const QByteArray& page, QString* why) const;

private:
    QString path_;
};

}  // namespace service
