#pragma once
// Links to named pages of the maker's web site ("<site>/go/<page>"), opened in the desktop's browser.
#include <QString>
#include <QUrl>

// The address of the page; invalid when no site is known or the name is not a plain page name.
QUrl BuildWebGoLink(const QString& page);
// Opens it; false when there was nothing to open or the desktop refused.
bool OpenWebGoLink(const QString& page);
