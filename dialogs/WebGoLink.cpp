#include "dialogs/WebGoLink.h"

#include "assets/OnlineContentAccess.h"
#include "controls/DesktopOpen.h"

#include <QRegularExpression>

QUrl BuildWebGoLink(const QString& page)
{
    // A page name from a link file must not turn into a path of its own choosing.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plainName.match(page).hasMatch())
        return {};
    const QString base = OnlineContentAccess::Program().GetWebBase();
    if (base.isEmpty())
        return {};
    return BuildWebUrl(base, QStringLiteral("/go/") + page, {});
}

bool OpenWebGoLink(const QString& page)
{
    const QUrl url = BuildWebGoLink(page);
    return url.isValid() && OpenOnDesktop(url.toString());
}
