/*
 * Varies which preset types a quick shape offers, by overriding only the type count or the mapping
 * from index to type.
 */
#include "objects/QsGroupDo.h"

#include "attributes/QuickShapeInfo.h"
#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CQsGroup1Do, "CQsGroup1Do")
OC_IMPLEMENT_DYNCREATE(CQsGroup2Do, "CQsGroup2Do")
OC_IMPLEMENT_DYNCREATE(CQsGroup3Do, "CQsGroup3Do")

namespace {

constexpr int kGroup1TypeCount = 25;
constexpr int kGroup2FirstType = 26;
constexpr int kGroup2Offered = 6;

} // namespace

CQsGroup1Do::CQsGroup1Do(int type)
{
    if (type >= 0)
        SetShapeType(type);
}

int CQsGroup1Do::GetShapeTypeCount() const { return kGroup1TypeCount; }

int CQsGroup2Do::GetShapeTypeAt(int index) const
{
    // Index 2 gives type 28 and index 5 gives 31; from 6 on the index is itself the type.
    if (index >= 0 && index < kGroup2Offered)
        return kGroup2FirstType + index;
    return index;
}

int CQsGroup3Do::GetShapeTypeAt(int index) const { return index + CQuickShapeInfo::kTypeCount; }
