#pragma once

#include "Look.h"

#include <QString>

// The pictures compiled into the program itself, the window icon in .ico
// form and the desktop icons orbeline-<size>.png.
class BuiltinWriter {
public:
    explicit BuiltinWriter(const Look& look) : look_(look) {}

    bool write(const QString& folder) const;

    static const std::vector<int>& icon_sizes();

private:
    const Look& look_;
};
