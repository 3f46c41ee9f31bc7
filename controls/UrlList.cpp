/*
 * Keeps the shared address list in step with the user's settings: loading fills an empty list from
 * numbered values, and saving writes each address back under the number of its position.
 */
#include "controls/UrlList.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

namespace {

const QString kUrlListSection = QStringLiteral("URLs");

QString urlValueName(int position)
{
    return QStringLiteral("URL %1").arg(position);
}

OCRegistry* urlListSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

} // namespace

CUrlList& CUrlList::Instance()
{
    static CUrlList s_list;
    return s_list;
}

void CUrlList::Load()
{
    Load(urlListSettings());
}

void CUrlList::Load(const OCRegistry* settings)
{
    // A list that already holds addresses is not read again; otherwise each new address box would
    // append the stored ones once more.
    if (!settings || !m_urls.isEmpty())
        return;
    QString url;
    for (int position = 0; settings->Get(kUrlListSection, urlValueName(position), url); ++position)
        m_urls.append(url);
}

void CUrlList::Save() const
{
    Save(urlListSettings());
}

void CUrlList::Save(OCRegistry* settings) const
{
    if (!settings)
        return;
    OCRegistryBatch batch(settings);
    for (int position = 0; position < m_urls.size(); ++position)
        settings->Set(kUrlListSection, urlValueName(position), m_urls.at(position));
}
