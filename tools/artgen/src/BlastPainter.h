#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

// The dynamite blast, shown as flash, fireball, smoke and fading wisps.
class BlastPainter {
public:
    enum class Stage { Flash, Fireball, Smoke, Wisps };

    explicit BlastPainter(const QColor& smoke) : smoke_(smoke) {}

    void paint(QPainter& p, Stage stage, QPointF centre) const;

private:
    void paint_flash(QPainter& p) const;
    void paint_fireball(QPainter& p) const;
    void paint_smoke(QPainter& p) const;
    void paint_wisps(QPainter& p) const;

    QColor smoke_;
};
