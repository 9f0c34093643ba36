#pragma once

#include <QRect>
#include <QString>

// The score display: a row of digit places, leading zeros drawn as zeros; a
// value of more digits than places shows its last ones. It knows what each
// place shows; the board view draws the places from the theme.
class ScoreDisplay {
public:
    ScoreDisplay(int value, int digits, int left, int top, int digit_width, int height);

    void set_value(int v) { value_ = v; }
    int get_value() const { return value_; }
    int places() const { return digits_; }
    // Place k counted from the left, starting at 1.
    int digit_at(int k) const;
    QRect place(int k) const;
    // The picture of place k's digit; empty for a digit that has none.
    QString digit_name(int k) const;

private:
    int value_;
    int digits_;
    int left_;
    int top_;
    int digit_width_;
    int height_;
};
