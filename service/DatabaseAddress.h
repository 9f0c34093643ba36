#pragma once

#include <QString>
#include <optional>

namespace service {

// Where the tables are, as --database names them: an SQLite file, or a
// PostgreSQL database as postgresql://[USER@][HOST][:PORT]/DBNAME with the
// query parameters host (a socket folder), port, user, service (a section
// of libpq's service file), sslmode, connect_timeout and application_name.
// What the address leaves out, libpq takes from the service and from its
// environment (PGHOST, PGUSER, PGSERVICE ...). The
// password never is part of it: libpq reads it from its password file
// (PGPASSFILE, ~/.pgpass) or from PGPASSWORD.
class DatabaseAddress {
public:
    enum class Kind { SqliteFile, Postgresql };

    // An address that names a password, or is not one, is refused with why
    // in `wrong`; the text is never repeated there, since it may hold the password.
    static std::optional<DatabaseAddress> parse(const QString& text, QString* wrong);
    static DatabaseAddress sqlite_file(const QString& file);

    Kind kind() const { return kind_; }
    // The SQLite file.
    const QString& file() const { return file_; }
    // The database's name on the server; empty: libpq's default.
    const QString& database_name() const { return database_name_; }
    const QString& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    const QString& user() const { return user_; }
    // The other libpq parameters, as "key=value" parted by spaces.
    const QString& options() const { return options_; }
    // The address as messages show it.
    QString shown() const;

private:
    static std::optional<DatabaseAddress> parse_postgresql(const QString& text, QString* wrong);
    bool take_parameter(const QString& key, const QString& value, QString* wrong);

    Kind kind_ = Kind::SqliteFile;
    QString file_;
    QString database_name_;
    QString host_;
    std::optional<int> port_;
    QString user_;
    QString options_;
};

}  // namespace service
