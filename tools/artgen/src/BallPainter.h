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
    void paintPiece(QPainter& p, const QString& kind, const BallPose& pose) const;

    // A ball without shadow, centred on the origin, with the symbol if it has
    // one; for logos and icons.
    void paintSphere(QPainter& p, double r, const BallColours& colours,
                     std::optional<BallSymbol> symbol = std::nullopt) const;

private:
    void paintShadow(QPainter& p, const BallPose& pose, double length) const;
    void enterBallSpace(QPainter& p, const BallPose& pose) const;
    void paintGlossyBody(QPainter& p, double r, const BallColours& c) const;
    void paintGlass(QPainter& p, double r, const BallColours& c) const;
    void paintSpecular(QPainter& p, double r) const;
    void paintJoker(QPainter& p, double r) const;
    void paintQuest(QPainter& p, double r) const;
    void paintDynamite(QPainter& p, double r, int sparkPhase) const;
    void paintSpark(QPainter& p, QPointF at, double size, int phase) const;

    const Look& look_;
};
