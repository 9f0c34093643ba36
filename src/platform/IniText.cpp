/*
 * Turns a map of settings into INI text that QSettings can read back. Each key is split at its
 * first slash into section and name; the name is escaped and the value appended after the equals
 * sign. Finished lines collect per section and are joined at the end. Texts pass two stages in a
 * fixed order: first a leading @ or an embedded null is marked, then characters are escaped and
 * quotes added.
 */
#include "platform/IniText.h"

#include <QStringList>
#include <map>

namespace platform {

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";
const QString kGeneral = QStringLiteral("General");

bool is_hex_digit(char32_t c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool is_plain_key_character(char16_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
        || c == '.';
}

// Letters, digits and "_-." as they are, "/" as "\", anything else as %XX or %UXXXX.
QByteArray escaped_key(const QString& key)
{
    QByteArray out;
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if (is_plain_key_character(c)) {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHexDigits[c / 16];
            out += kHexDigits[c % 16];
        } else {
            out += "%U";
            // Four hex digits, highest first: U+0416 becomes %U0416.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHexDigits[(c >> shift) & 0xF];
        }
    }
    return out;
}

// Escapes as QSettings does; a hex digit right after a \x escape is escaped
// too, or the reader would take it for part of the number. Texts with ";,="
// or a space at either end are quoted.
void append_escaped(const QString& text, QByteArray& out)
{
    // Only byte arrays arrive with this prefix, since text_of doubles a leading @ in ordinary
    // texts. Their characters stand for single bytes, so those from 0x7F up become \x escapes
    // instead of UTF-8.
    const bool raw_bytes = text.startsWith(QLatin1String("@ByteArray("));
    const qsizetype start = out.size();
    bool quote = false;
    bool escape_next_hex_digit = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar qc = text[at];
        const char16_t c = qc.unicode();
        if (c == ';' || c == ',' || c == '=')
            quote = true;
        if (escape_next_hex_digit && is_hex_digit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            // The flag stays set here, so a whole run of hex digits is escaped: U+0001 followed by
            // "ab" gives \x1\x61\x62.
            continue;
        }
        escape_next_hex_digit = false;
        switch (c) {
        case '\0':
            out += "\\0";
            escape_next_hex_digit = true;
            break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && raw_bytes)) {
                out += "\\x" + QByteArray::number(c, 16);
                escape_next_hex_digit = true;
            } else if (qc.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
                // Both halves of a surrogate pair are converted together; one half alone has no
                // valid UTF-8 form.
                out += text.mid(at, 2).toUtf8();
                ++at;
            } else {
                out += QString(qc).toUtf8();
            }
        }
    }
    // The size check keeps an empty text from being read past the end. Quotes go in at start
    // because out already holds the key and any earlier list items.
    if (quote || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A text that starts with "@" would read as a typed value: it is doubled.
QString text_of(const QString& text)
{
    if (text.contains(QChar::Null))
        return QStringLiteral("@String(") + text + QLatin1Char(')');
    return text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
}

bool append_value(const QVariant& value, QByteArray& out)
{
    switch (value.metaType().id()) {
    case QMetaType::QString: append_escaped(text_of(value.toString()), out); return true;
    case QMetaType::QByteArray:
        // Latin-1 turns each byte into the character of the same value, so none is lost: 0xFF ends
        // up as \xff.
        append_escaped(QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + QLatin1Char(')'),
                       out);
        return true;
    case QMetaType::QStringList: {
        const QStringList texts = value.toStringList();
        // An empty list needs a marker of its own, as writing nothing would look like an empty
        // text.
        if (texts.isEmpty())
            out += "@Invalid()";
        for (qsizetype k = 0; k < texts.size(); ++k) {
            if (k > 0)
                out += ", ";
            append_escaped(text_of(texts[k]), out);
        }
        return true;
    }
    default: return false;
    }
}
}  // namespace

QByteArray ini_text(const QMap<QString, QVariant>& values)
{
    std::map<QString, QByteArray> sections;  // keys without a group under the empty name
    // In map order an ungrouped "b" can fall between "a/x" and "c/y", so lines are gathered by
    // section first. The empty name sorts before the others, which puts [General] at the top.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Only the first slash splits: "a/b/c" goes to section a under the name b\c.
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        QByteArray line = escaped_key(it.key().mid(slash + 1)) + '=';
        // A refused value drops its line before the section is looked up, so no empty section
        // appears.
        if (append_value(it.value(), line))
            sections[slash < 0 ? QString() : it.key().left(slash)] += line + '\n';
    }
    QByteArray text;
    for (const auto& [section, lines] : sections) {
        if (!text.isEmpty())
            text += '\n';
        // [General] holds the keys without a group; a group of that name is written %General.
        const QByteArray name = section.isEmpty() ? QByteArray("General")
            : section == kGeneral                 ? QByteArray("%General")
                                                  : escaped_key(section);
        text += '[' + name + "]\n" + lines;
    }
    return text;
}

}  // namespace platform
