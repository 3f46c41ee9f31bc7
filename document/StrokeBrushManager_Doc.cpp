#include "document/StrokeBrushManager_Doc.h"

#include "document/VantilDoc.h"
#include "objects/StrokeBrushVisitors.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/Stroke.h"
#include "platform/gdi/Stroke_Brush.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

namespace {

constexpr const char* kBrushesNode = "Brushes";
constexpr const char* kCountValue = "Count";

QString StrokeChildName(int number) { return QStringLiteral("Stroke%1").arg(number); }

// Ties each brush stroke met to the collection, whether its brush is found yet or not.
class CStrokeAttachVisitor : public CObjectStrokeBrushVisitorBase {
public:
    explicit CStrokeAttachVisitor(const OCCryptoObjectManager* brushes) : m_brushes(brushes) {}
    void VisitStrokeBrush(CFilledDo&, OrvexGDI::CLineStyleStroke& style) override
    {
        style.GetStroke().SetManager(m_brushes);
    }

protected:
    bool VisitsEdges() const override { return true; }

private:
    const OCCryptoObjectManager* m_brushes;
};

} // namespace

bool StrokeBrushManager_Doc::Add(CPtr<OCCryptoObject> object)
{
    if (!object)
        return false;
    if (!Find(object->GetID()))
        OCCryptoObjectManager::Add(std::move(object));
    return true;
}

bool StrokeBrushManager_Doc::Remove(const OCCryptoID& id) { return Find(id) != nullptr; }

int StrokeBrushManager_Doc::CountInUse() const
{
    CObjectStrokeBrushIDVisitor inUse;
    if (m_owner)
        inUse.VisitDocument(m_owner);
    return inUse.GetCount();
}

void StrokeBrushManager_Doc::GetProperties(IClassProperty* node) const
{
    if (!node)
        return;
    CObjectStrokeBrushIDVisitor inUse;
    if (m_owner)
        inUse.VisitDocument(m_owner);
    const int count = inUse.GetCount();
    if (m_owner && !m_owner->IsAuxiliary())
        OC_VERIFY(count <= GetCount());
    IClassProperty* brushes = node->PutChild(kBrushesNode);
    if (count != 0 || brushes->WritesDefaults())
        brushes->PutValue(kCountValue, CVariant(count));
    int written = 0;
    for (const OCCryptoID& id : GetSortedIDs()) {
        auto* brush = dynamic_cast<OrvexGDI::CStroke_Brush*>(Find(id));
        if (!brush || !inUse.Contains(id))
            continue;
        brushes->PutChild(StrokeChildName(++written))->PutObject(brush, brush->GetOutputRuntimeClassName());
    }
}

void StrokeBrushManager_Doc::SetProperties(IClassProperty* node)
{
    IClassProperty* brushes = node ? node->GetChild(kBrushesNode) : nullptr;
    if (!brushes)
        return;
    CVariant value;
    qint32 count = 0;
    if (!brushes->GetValue(kCountValue, value) || !value.ToInt32(count))
        count = 0;
    for (int number = 1; number <= count; ++number) {
        IClassProperty* child = brushes->GetChild(StrokeChildName(number));
        if (!child)
            continue;
        if (OrvexGDI::CStroke_Brush* brush = ReadChildObject<OrvexGDI::CStroke_Brush>(child))
            Add(CPtr<OCCryptoObject>(brush));
    }
}

void StrokeBrushManager_Doc::AttachStrokes()
{
    if (!m_owner)
        return;
    CStrokeAttachVisitor attach(this);
    attach.VisitDocument(m_owner);
}
