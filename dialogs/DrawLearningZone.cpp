/*
 * Sends site pages to OpenWebGoLink, all other links to NavigateToURL.
 */
#include "dialogs/DrawLearningZone.h"

#include "dialogs/WebGoLink.h"

void CDrawLearningZone::OpenLink(const QString& href, bool sitePage)
{
    if (sitePage)
        OpenWebGoLink(href);
    else
        NavigateToURL(href);
}
