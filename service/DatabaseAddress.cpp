/*
 * Turns the text of --database into either an SQLite file name or the parts of a PostgreSQL
 * connection, and turns those parts back into text for messages. The scheme decides which: a
 * PostgreSQL address is split by QUrl, then its query parameters are applied one by one on top.
 * The first part that does not fit ends the parse with a reason in `wrong`, which must point to a
 * string and is left untouched on success. No connection is made here.
 */
#include "DatabaseAddress.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace service {

namespace {

constexpr int kLargestPort = 65535;

const QStringList kSchemes{QStringLiteral("postgresql://"), QStringLiteral("postgres://")};
// Passed on to libpq as they are; their values are kept to characters that
// cannot end a value or start another parameter.
const QStringList kPassedParameters{QStringLiteral("service"), QStringLiteral("sslmode"),
                                    QStringLiteral("connect_timeout"), QStringLiteral("application_name")};

const QString kNoPassword = QStringLiteral("--database takes no password: put it in the service user's ~/.pgpass "
                                           "(or PGPASSFILE), or in PGPASSWORD");

// USER:PASSWORD@ before the host, an empty password included.
bool names_password(const QString& text)
{
    const QString authority
        = text.section(QStringLiteral("://"), 1).section(QRegularExpression(QStringLiteral("[/?#]")), 0, 0);
    const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
    return at >= 0 && authority.left(at).contains(QLatin1Char(':'));
}

bool is_plain_value(const QString& value)
{
    // The + refuses an empty value too, so "sslmode=" is an error and not a default.
    static const QRegularExpression kPlain(QStringLiteral("^[A-Za-z0-9._-]+$"));
    return kPlain.match(value).hasMatch();
}

std::optional<int> port_of(const QString& text)
{
    bool number = false;
    const int port = text.toInt(&number);
    // toInt gives 0 for text that is no number; 0 and 65536 are refused as out of range.
    if (!number || port < 1 || port > kLargestPort)
        return std::nullopt;
    return port;
}

}  // namespace

std::optional<DatabaseAddress> DatabaseAddress::parse(const QString& text, QString* wrong)
{
    // The scheme matches in any case. Other non-empty text becomes a file name, even one with a
    // different scheme.
    for (const QString& scheme : kSchemes)
        if (text.startsWith(scheme, Qt::CaseInsensitive))
            return parse_postgresql(text, wrong);
    if (text.isEmpty()) {
        *wrong = QStringLiteral("--database FILE or postgresql://... is needed");
        return std::nullopt;
    }
    return sqlite_file(text);
}

DatabaseAddress DatabaseAddress::sqlite_file(const QString& file)
{
    DatabaseAddress address;
    address.file_ = file;
    return address;
}

std::optional<DatabaseAddress> DatabaseAddress::parse_postgresql(const QString& text, QString* wrong)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        *wrong = QStringLiteral("--database is not a postgresql:// address");
        return std::nullopt;
    }
    if (names_password(text)) {
        *wrong = kNoPassword;
        return std::nullopt;
    }
    DatabaseAddress address;
    address.kind_ = Kind::Postgresql;
    address.user_ = url.userName();
    address.host_ = url.host();
    if (url.port() != -1)
        address.port_ = url.port();
    // Drops the leading slash: "/scores" becomes "scores", and no path leaves the name empty.
    address.database_name_ = url.path().mid(1);
    if (address.database_name_.contains(QLatin1Char('/'))) {
        *wrong = QStringLiteral("--database names one database after the host");
        return std::nullopt;
    }
    // Runs after the authority is stored, so a host, port or user in the query replaces the one
    // before it. Values arrive decoded: host=%2Frun becomes "/run".
    for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        if (!address.take_parameter(key, value, wrong))
            return std::nullopt;
    return address;
}

bool DatabaseAddress::take_parameter(const QString& key, const QString& value, QString* wrong)
{
    if (key == QLatin1String("password")) {
        *wrong = kNoPassword;
        return false;
    }
    if (key == QLatin1String("host")) {
        host_ = value;
        return true;
    }
    if (key == QLatin1String("user")) {
        user_ = value;
        return true;
    }
    if (key == QLatin1String("port")) {
        port_ = port_of(value);
        if (!port_)
            *wrong = QStringLiteral("--database has a port that is not one");
        return port_.has_value();
    }
    if (!kPassedParameters.contains(key)) {
        *wrong = QStringLiteral("--database takes the parameters host, port, user, ") + kPassedParameters.join(", ");
        return false;
    }
    if (!is_plain_value(value)) {
        *wrong = QStringLiteral("--database has a value of %1 with characters it does not take").arg(key);
        return false;
    }
    // Two parameters give "sslmode=require connect_timeout=5", in the order of the query.
    options_ += (options_.isEmpty() ? QString() : QStringLiteral(" ")) + key + QLatin1Char('=') + value;
    return true;
}

QString DatabaseAddress::shown() const
{
    if (kind_ == Kind::SqliteFile)
        return file_;
    const bool socket = host_.startsWith(QLatin1Char('/'));
    QString shown = QStringLiteral("postgresql://");
    if (!user_.isEmpty())
        shown += user_ + QLatin1Char('@');
    // A colon in the host means IPv6; the brackets keep it apart from the port, as in
    // "[::1]:5432".
    if (!socket)
        shown += host_.contains(QLatin1Char(':')) ? QLatin1Char('[') + host_ + QLatin1Char(']') : host_;
    if (port_ && !socket)
        shown += QLatin1Char(':') + QString::number(*port_);
    shown += QLatin1Char('/') + database_name_;
    if (socket)
        shown += QStringLiteral("?host=") + host_ + (port_ ? QStringLiteral("&port=%1").arg(*port_) : QString());
    return shown;
}

}  // namespace service
