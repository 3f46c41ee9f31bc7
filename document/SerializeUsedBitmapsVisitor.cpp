/*
 * Gathers shared bitmaps in the order of their first visit and moves them through a property node
 * under one list name. A call to Serialize either writes the gathered list or reads one; reading
 * fills the process-wide table and leaves the gathered list unchanged.
 */
#include "document/SerializeUsedBitmapsVisitor.h"

#include "attributes/BitmapTableVn.h"
#include "attributes/SharedBitmap.h"
#include "platform/kernel/IClassProperty.h"

#include <algorithm>

namespace {
constexpr const char* kBitmapList = "Bitmaps";
}

CSerializeUsedBitmapsVisitor::CSerializeUsedBitmapsVisitor() = default;

CSerializeUsedBitmapsVisitor::~CSerializeUsedBitmapsVisitor() = default;

void CSerializeUsedBitmapsVisitor::VisitSharedBitmap(const CSharedBitmapRef& bitmap)
{
    if (std::find(m_bitmaps.begin(), m_bitmaps.end(), bitmap) != m_bitmaps.end())
        return;
    m_bitmaps.push_back(bitmap);
}

bool CSerializeUsedBitmapsVisitor::Serialize(IClassProperty* node, bool storing)
{
    if (!node)
        return false;
    if (storing)
        Store(node);
    else
        Load(node);
    return true;
}

void CSerializeUsedBitmapsVisitor::Store(IClassProperty* node) const
{
    IClassProperty* list = node->PutChild(kBitmapList);
    list->SetIsList(true);
    for (const CSharedBitmapRef& ref : m_bitmaps) {
        // A reference can yield no bitmap; it is passed over before an item is made, so the stored
        // list gets no empty entries from here.
        const CPtr<CSharedBitmap> bitmap = ref.GetBitmap();
        if (bitmap)
            list->PutChild(IClassProperty::ITEM_TAG)->PutObject(bitmap.get(), bitmap->GetOutputRuntimeClassName());
    }
}

void CSerializeUsedBitmapsVisitor::Load(IClassProperty* node) const
{
    const IClassProperty* list = node->GetChild(kBitmapList);
    if (!list)
        return;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    for (IClassProperty* item : items) {
        IPropHandler* handler = nullptr;
        int error = 0;
        const bool made = item->CreateObject(handler, error);
        // An object of another class fails the cast and is handed to ReportLoadError below. A
        // CSharedBitmap without an id is already held by this pointer, so null is passed in its
        // place.
        CPtr<CSharedBitmap> bitmap(made ? dynamic_cast<CSharedBitmap*>(handler) : nullptr);
        if (!bitmap || bitmap->GetId().isEmpty()) {
            item->ReportLoadError(error ? error : IClassProperty::ReadFailed, bitmap ? nullptr : handler);
            continue;
        }
        CBitmapTableVn::Instance().AddBitmapById(bitmap);
    }
}
