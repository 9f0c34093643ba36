#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

// Where Qt code meets the core: the core's texts are std::string in UTF-8
// (names, problems; a replay file is ASCII), Qt's are QString and QByteArray.
// Every conversion between them goes through these.
namespace core_text {

inline QString to_qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string from_qt(const QString& text)
{
    return text.toStdString();
}

inline QByteArray bytes_of(std::string_view bytes)
{
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

// A view of the bytes, valid while `bytes` lives unchanged.
inline std::string_view view_of(const QByteArray& bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace core_text
