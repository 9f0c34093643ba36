/*
 * Rotates printable ASCII by 47 of its 94 places, one character at a time.
 */
#include "settings/TransformText.h"

namespace {
constexpr char16_t kFirstPrintable = 33;  // '!'
constexpr char16_t kLastPrintable = 126;  // '~'
constexpr char16_t kPrintableCount = kLastPrintable - kFirstPrintable + 1;

QChar transformed(QChar c)
{
    const char16_t code = c.unicode();
    if (code < kFirstPrintable || code > kLastPrintable)
        return c;
    // '!' gives 33 + (0 + 47) % 94 = 80, which is 'P', and 'P' gives '!' again; this needs an even
    // count.
    return QChar(kFirstPrintable + (code - kFirstPrintable + kPrintableCount / 2) % kPrintableCount);
}
}  // namespace

QString transform_text(const QString& text)
{
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = transformed(text[i]);
    return result;
}
