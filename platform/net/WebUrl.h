#pragma once
// Addresses of the program's web services. Only https is used, and plain http to the loopback interface alone,
// where nothing can sit between the two ends. Query values are percent-encoded; an account never goes into an
// address (addresses end up in logs and caches): it travels in the AccountHeaderName() request header.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

using OCWebQuery = QList<QPair<QString, QString>>;

// The user's account with the web services; empty when the user has none.
struct OCWebAccount {
    QString userName;
    QString passwordHash;

    bool IsEmpty() const { return userName.isEmpty(); }
};

// Whether the program talks to url: https, or http to the loopback interface; a host, and no user information.
bool IsAllowedWebAddress(const QUrl& url);

// base (scheme and host, maybe a port and a path) + path, with the query's items percent-encoded in order; an
// invalid address when base is not allowed, path does not start with "/" or climbs with "..".
QUrl BuildWebUrl(const QString& base, const QString& path, const OCWebQuery& query);

// The request header that carries an account, and its value (percent-encoded name=value pairs); empty for no account.
QByteArray AccountHeaderName();
QByteArray AccountHeaderValue(const OCWebAccount& account);
