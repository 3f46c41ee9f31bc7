#include "commands/CmdAlign.h"

#include "commands/CmdScale.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/kernel/Verify.h"
#include "document/Selection.h"

#include <cstdint>

namespace {

constexpr unsigned kAlignText = 686;   // "Align"

bool SpacesHorizontally(int kind) { return kind == 8 || kind == 9; }
bool SpacesVertically(int kind) { return kind == 7 || kind == 10; }
bool Distributes(int horizontalKind, int verticalKind) { return horizontalKind == 9 || verticalKind == 10; }

int AlignCentre(int a, int b) { return static_cast<int>((static_cast<std::int64_t>(a) + b) / 2); }

// The rectangle of the page the object covers most; page 0 when it covers none.
CRect MainPageRect(CBaseDo& object, const CSpread* spread)
{
    if (!spread || spread->GetPageCount() == 0)
        return CRect();
    return spread->GetPageRect(object.GetMainPage().value_or(0));
}

// A kind out of range is a failed check and leaves that direction alone.
int CheckedHorizontalKind(int kind)
{
    const bool known = kind == 0 || kind == 1 || kind == 3 || kind == 5 || kind == 8 || kind == 9;
    return OC_VERIFY(known) ? kind : 0;
}

int CheckedVerticalKind(int kind)
{
    const bool known = kind == 0 || kind == 2 || kind == 4 || kind == 6 || kind == 7 || kind == 10;
    return OC_VERIFY(known) ? kind : 0;
}

int ReferenceX(int kind, const CRect& r)
{
    switch (kind) {
    case 1:
    case 8:
    case 9: return r.left;
    case 3: return r.right;
    case 5: return AlignCentre(r.left, r.right);
    default: return 0;
    }
}

int ReferenceY(int kind, const CRect& r)
{
    switch (kind) {
    case 2:
    case 7:
    case 10: return r.top;
    case 4: return r.bottom;
    case 6: return AlignCentre(r.top, r.bottom);
    default: return 0;
    }
}

} // namespace

CCmdAlign::CCmdAlign(int horizontalKind, int verticalKind, int horizontalSpacing, int verticalSpacing,
                     bool pageRelative, bool wholeSpread)
    : m_horizontalKind(horizontalKind), m_verticalKind(verticalKind), m_horizontalSpacing(horizontalSpacing),
      m_verticalSpacing(verticalSpacing), m_pageRelative(pageRelative), m_wholeSpread(wholeSpread)
{
}

CCmdAlign::CCmdAlign(const CCmdAlign& other)
    : Kernel::CRefCount(), CCmdTransformBase(other), m_horizontalKind(other.m_horizontalKind),
      m_verticalKind(other.m_verticalKind), m_horizontalSpacing(other.m_horizontalSpacing),
      m_verticalSpacing(other.m_verticalSpacing), m_pageRelative(other.m_pageRelative),
      m_wholeSpread(other.m_wholeSpread)
{
}

CCmdAlign::~CCmdAlign() = default;

QString CCmdAlign::GetDescription(int) const { return LoadResString(kAlignText); }
CPtr<OCCmd> CCmdAlign::Clone() const { return MakePtr<CCmdAlign>(*this); }

void CCmdAlign::InnerDo(CSelection& selection)
{
    m_records.clear();
    const int horizontalKind = CheckedHorizontalKind(m_horizontalKind);
    const int verticalKind = CheckedVerticalKind(m_verticalKind);
    if (SpacesHorizontally(horizontalKind))
        selection.SortObjects(CSelection::SortLeft, false);
    if (SpacesVertically(verticalKind))
        selection.SortObjects(CSelection::SortTop, false);
    const CSelection::ObjectList objects = selection.GetObjects();
    const auto count = static_cast<std::int64_t>(objects.size());

    const bool pageMode = m_pageRelative || count < 2;
    CRect reference;
    if (pageMode) {
        const CVantilDoc* document = selection.GetDocument();
        const CPtr<CBaseDo> last = selection.GetLastSelectedObject();
        if ((m_wholeSpread || selection.IsEmpty()) && document)
            reference = document->GetSpreadPagesRect(selection.GetSpreadIndex());
        else if (last)
            reference = MainPageRect(*last, last->GetSpread() ? last->GetSpread() : selection.GetSpread());
    } else if (SpacesHorizontally(horizontalKind) || SpacesVertically(verticalKind)) {
        selection.MarkChanged(false);
        reference = selection.GetBounds();
    } else if (const CPtr<CBaseDo> last = selection.GetLastSelectedObject()) {
        reference = last->GetBounds();
    }

    const int referenceX = ReferenceX(horizontalKind, reference);
    const int referenceY = ReferenceY(verticalKind, reference);
    std::int64_t freeWidth = reference.Width();
    std::int64_t freeHeight = reference.Height();
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        const CRect bounds = object->GetBounds();
        freeWidth -= bounds.Width();
        freeHeight -= bounds.Height();
    }

    std::int64_t x = referenceX;
    std::int64_t y = referenceY;
    std::int64_t gapX = 0;
    std::int64_t gapY = 0;
    if (pageMode && Distributes(horizontalKind, verticalKind)) {
        gapX = freeWidth / (count + 1);
        gapY = freeHeight / (count + 1);
        x += gapX;
        y += gapY;
    } else if (pageMode && (horizontalKind == 8 || verticalKind == 7)) {
        x += m_horizontalSpacing;
        y += m_verticalSpacing;
    } else if (count >= 2) {
        gapX = freeWidth / (count - 1);
        gapY = freeHeight / (count - 1);
    }

    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        const CRect bounds = object->GetBounds();
        std::int64_t dy = 0;
        if (verticalKind == 4)
            dy = y - bounds.bottom;
        else if (verticalKind == 6)
            dy = y - AlignCentre(bounds.top, bounds.bottom);
        else if (verticalKind != 0)
            dy = y - bounds.top;
        std::int64_t dx = 0;
        if (horizontalKind == 3)
            dx = x - bounds.right;
        else if (horizontalKind == 5)
            dx = x - AlignCentre(bounds.left, bounds.right);
        else if (horizontalKind != 0)
            dx = x - bounds.left;
        const double moveX = static_cast<double>(dx);
        const double moveY = static_cast<double>(dy);
        m_records.push_back(object->MakeTransformUndoRecord(O2DLtTranslate(-moveX, -moveY)));
        object->Transform(O2DLtTranslate(moveX, moveY));

        const CRect moved = object->GetBounds();
        if (verticalKind == 7)
            y = moved.bottom + static_cast<std::int64_t>(m_verticalSpacing);
        else if (verticalKind == 10)
            y = moved.bottom + gapY;
        if (horizontalKind == 8)
            x = moved.right + static_cast<std::int64_t>(m_horizontalSpacing);
        else if (horizontalKind == 9)
            x = moved.right + gapX;
    }
}

void CCmdAlign::InnerUndo(CSelection&) { ApplyTransformUndoRecords(m_records); }
