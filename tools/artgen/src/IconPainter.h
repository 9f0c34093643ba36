#pragma once

#include "Look.h"

#include <QImage>

// The program icon at any size: one glossy ball when small, three when larger.
class IconPainter {
public:
    explicit IconPainter(const Look& look) : look_(look) {}

    QImage icon(int size) const;

private:
    void paint_ball(QPainter& p, QPointF centre, double r, const QString& colour) const;

    const Look& look_;
};
