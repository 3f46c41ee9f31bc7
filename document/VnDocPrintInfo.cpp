/*
 * Holds the session's default print settings and supplies the names under which they are stored.
 * The shared object is created on first request and replaced by a clone when new defaults are set,
 * so later edits to the caller's object do not reach it.
 */
#include "document/VnDocPrintInfo.h"

#include "platform/common/OCObjectFactory.h"

#include <memory>

OC_IMPLEMENT_DYNCREATE(CVnDocPrintInfo, "CVnDocPrintInfo")

namespace {

std::unique_ptr<CVnDocPrintInfo>& defaultPrintInfo()
{
    static std::unique_ptr<CVnDocPrintInfo> info;
    return info;
}

} // namespace

CVnDocPrintInfo* CVnDocPrintInfo::Clone() const
{
    return new CVnDocPrintInfo(*this);
}

void CVnDocPrintInfo::SetDefaults()
{
    // Init has to come first, or the base defaults could overwrite the two settings below.
    Init();
    SetAllAsBitmap(true);
    SetNormalImage();
}

CVnDocPrintInfo* CVnDocPrintInfo::GetDefaultPrintInfo()
{
    std::unique_ptr<CVnDocPrintInfo>& info = defaultPrintInfo();
    if (!info)
        info = std::make_unique<CVnDocPrintInfo>();
    return info.get();
}

void CVnDocPrintInfo::SetDefaultPrintInfo(const CVnDocPrintInfo& info)
{
    std::unique_ptr<CVnDocPrintInfo>& current = defaultPrintInfo();
    if (current.get() == &info)
        return;
    // The old object is freed here, so fetch the pointer from GetDefaultPrintInfo again after
    // setting new defaults.
    current.reset(info.Clone());
}

bool CVnDocPrintInfo::LoadForPrintingFromArchive(QDataStream& in)
{
    return LoadForPrinting(in);
}

QString CVnDocPrintInfo::GetDefaultKey() const
{
    return QStringLiteral("Preferences");
}

QString CVnDocPrintInfo::GetValueName() const
{
    return QStringLiteral("DocPrintInfo");
}

QString CVnDocPrintInfo::GetObjectRuntimeClass() const
{
    return GetRuntimeClassName();
}
