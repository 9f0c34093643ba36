#pragma once

#include "engine/BoardModel.h"

#include <QString>

// Tests for the text lines of an autosaved game.

// Every character is a decimal digit; true for the empty text.
bool is_digit_string(const QString& text);
// One digit per board square, no more, no fewer.
bool is_board_string(const QString& text);
// Digits whose value is below 5000.
bool is_score_string(const QString& text);
// Line 14 of a saved game: one special kind 0..4 per square.
bool is_kind_string(const QString& text);
// A special kind as line 14 writes it, and the kind of a digit that
// is_kind_string let through.
QChar kind_digit(SpecialKind kind);
SpecialKind saved_kind(QChar digit);
// The colour of a square's digit: 9, which no save writes, is the red ball
// it stood for.
int saved_colour(QChar digit);
