#pragma once
// Wildcard matching shared by archive entry lookups and file searches.
#include <QStringView>

// "*" matches any run of characters (also across "/"), "?" exactly one.
bool OCMatchWildcard(QStringView pattern, QStringView name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
