#pragma once
// Which database a session opens. A connection string is either a SQLite file
// path or a PostgreSQL address:
//   postgresql://user:password@host:port/dbname?host=/socket/dir
// ("postgres://" too). The choice: an explicit string, else $SCAN_DB, else
// production.db in the station's data folder.
#include <QString>

struct DbConnectionSettings {
    enum class Kind { SQLite, PostgreSQL };
    Kind kind = Kind::SQLite;
    QString sqlitePath;  // SQLite
    QString host;        // PostgreSQL: a host name or a socket directory
    int port = 5432;
    QString user;
    QString password;
    QString database;

    // False, with `error`, on a string that names neither.
    static bool parse(const QString &text, DbConnectionSettings &out, QString *error = nullptr);
    // The string to use: `explicitText` unless empty, else $SCAN_DB, else the default file.
    static QString choose(const QString &explicitText = QString());
    static QString defaultSqlitePath();

    // For messages: the address without the password.
    QString describe() const;
};
