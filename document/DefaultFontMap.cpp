#include "document/DefaultFontMap.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/fonts/FontMap.h"

#include <QByteArray>
#include <QString>

namespace {

const QLatin1String kFontMapSection("Object Defaults");
const QLatin1String kFontMapValue("Font Map");

OCRegistry* defaultFontMapSettings(OCRegistry* registry)
{
    return registry ? registry : OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

} // namespace

CPtr<OCFontMap> LoadDefaultFontMap(OCRegistry* registry)
{
    CPtr<OCFontMap> map = MakePtr<OCFontMap>();
    const OCRegistry* settings = defaultFontMapSettings(registry);
    QByteArray bytes;
    if (settings && settings->Get(kFontMapSection, kFontMapValue, bytes))
        map->FromArchive(bytes);
    return map;
}

bool SaveDefaultFontMap(const OCFontMap& map, OCRegistry* registry)
{
    OCRegistry* settings = defaultFontMapSettings(registry);
    const QByteArray bytes = map.ToArchive();
    return settings && !bytes.isEmpty() && settings->Set(kFontMapSection, kFontMapValue, bytes);
}
