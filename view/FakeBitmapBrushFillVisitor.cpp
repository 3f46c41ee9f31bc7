#include "view/FakeBitmapBrushFillVisitor.h"

#include "attributes/FillSharedBitmap.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LtBitmap.h"

#include <algorithm>

FakeBitmapBrushFillVisitor::FakeBitmapBrushFillVisitor() = default;

FakeBitmapBrushFillVisitor::FakeBitmapBrushFillVisitor(const FakeBitmapBrushFillVisitor& other)
    : CObjectVisitor(), ICloneable(), m_mode(other.m_mode)
{
    for (const auto& [object, fill] : other.m_remembered)
        m_remembered.emplace_back(object, fill ? fill->Clone() : nullptr);
}

FakeBitmapBrushFillVisitor::~FakeBitmapBrushFillVisitor() { Reset(); }

FakeBitmapBrushFillVisitor* FakeBitmapBrushFillVisitor::Clone() const
{
    return new FakeBitmapBrushFillVisitor(*this);
}

void FakeBitmapBrushFillVisitor::Reset()
{
    m_remembered.clear();
    m_mode = Apply;
}

bool FakeBitmapBrushFillVisitor::Remembers(const CBaseDo* object) const
{
    return std::any_of(m_remembered.begin(), m_remembered.end(),
                       [object](const auto& entry) { return entry.first.get() == object; });
}

void FakeBitmapBrushFillVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    auto* picture = dynamic_cast<CNewBitmapDo*>(object.get());
    if (!picture)
        return;
    const auto entry = std::find_if(m_remembered.begin(), m_remembered.end(),
                                    [&](const auto& e) { return e.first.get() == picture; });
    if (m_mode == Apply) {
        // A second application must not forget the fill the picture had before the first.
        if (entry == m_remembered.end()) {
            const OrvexGDI::CFill* before = picture->GetBrushFill(false, true);
            m_remembered.emplace_back(object, before ? before->Clone() : nullptr);
        }
        if (const std::unique_ptr<CFillSharedBitmap> own = picture->MakeBitmapFill())
            picture->SetBrushFill(own.get(), false, true);
    } else if (m_mode == Restore && entry != m_remembered.end()) {
        picture->SetBrushFill(entry->second.get(), false, true);
    }
}
