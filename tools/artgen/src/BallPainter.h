#pragma once

#include "BallPose.h"
#include "Look.h"

#include <QString>

class QPainter;

// Draws the pieces of the board: coloured balls, the joker, the question
// ball and the dynamite bar, each with its shadow, at any size and squash.
class BallPainter {
public:
    explicit BallPainter(const Look& look) : look_(look) {}

    // kind is a colour prefix, "joker", "quest" or "dynamit".
    void paint_piece(QPainter& p, const QString& kind, const BallPose& pose) const;

    // A ball without shadow, centred on the origin, with the symbol if it has
    // one; for logos and icons.
    void paint_sphere(QPainter& p, double r, const BallColours& colours,
                      std::optional<BallSymbol> symbol = std::nullopt) const;

private:
    void paint_shadow(QPainter& p, const BallPose& pose, double length) const;
    void enter_ball_space(QPainter& p, const BallPose& pose) const;
    void paint_glossy_body(QPainter& p, double r, const BallColours& c) const;
    void paint_glass(QPainter& p, double r, const BallColours& c) const;
    void paint_specular(QPainter& p, double r) const;
    void paint_joker(QPainter& p, double r) const;
    void paint_quest(QPainter& p, double r) const;
    void paint_dynamite(QPainter& p, double r, int spark_phase) const;
    void paint_spark(QPainter& p, QPointF at, double size, int phase) const;

    const Look& look_;
};
