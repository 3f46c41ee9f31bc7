/*
 * Turns a press, drag and release into one flood fill. The press opens a drag in kHitFill,
 * MakeDrag answers that mode with a FillDrag, and the drag's Finish maps its last point to the
 * spread and passes it to FillAt, which builds the new object and inserts it. Pan mode stays with
 * CBaseMt from hit test to cursor.
 */
#include "tools/VectorFillMt.h"

#include "document/ObjectDefaults.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/ui/Cursor.h"
#include "tools/ToolDrag.h"
#include "view/DocChangeScope.h"
#include "view/VectorFillRegion.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

constexpr unsigned kVectorFillUndoText = 7763;   // "Vector Fill"
constexpr HCURSOR kVectorFillCursor = 12291;

} // namespace

// The release floods the area under the pointer.
class CVectorFillMt::FillDrag : public CToolDrag {
public:
    explicit FillDrag(CVectorFillMt& tool) : m_tool(tool) {}

    void Move(UINT) override {}
    void Finish(UINT) override
    {
        // ApplyTo changes the point in place, so it has to run before FillAt, which takes spread
        // coordinates.
        CPoint at = m_tool.GetDragCurrent();
        m_tool.GetTileToSpreadTransform(m_tool.currentSpread(), true).ApplyTo(at);
        m_tool.FillAt(at);
    }

private:
    CVectorFillMt& m_tool;
};

CVectorFillMt::CVectorFillMt()
{
    // The static initializer runs once per process, so further tool instances don't register the
    // shape again.
    static const bool registered = [] {
        RegisterCursorShape(kVectorFillCursor, Qt::CrossCursor);
        return true;
    }();
    (void)registered;
}

CVectorFillMt::~CVectorFillMt() = default;

// Gives 0 when there is no view or the view reports a negative index, so -1 becomes 0.
int CVectorFillMt::currentSpread() const
{
    const CVantilView* view = GetView();
    return view ? std::max(view->GetCurrentSpreadIndex(), 0) : 0;
}

void CVectorFillMt::OnActivate()
{
    if (CSelection* selection = GetSelection(); selection && !selection->IsEmpty()) {
        const CDocChangeScope change(GetDocument());
        selection->RemoveAll();
    }
    RefreshRulers();
}

void CVectorFillMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    (void)flags;
    if (GetHitMode() == HitMode::Pan)
        return;
    // Every point outside pan mode is a fill hit. The cursor flag is raised only when the mode
    // changes, so later moves within kHitFill leave feedback as it was.
    const int before = GetHitMode();
    SetHitPoint(point);
    SetHitMode(kHitFill);
    if (before != GetHitMode())
        feedback |= MouseFeedback::Cursor;
}

void CVectorFillMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (GetHitMode() == HitMode::Pan) {
        CBaseMt::OnButtonDown(flags, point);
        return;
    }
    BeginDragInMode(kHitFill, flags, point);
}

std::unique_ptr<CToolDrag> CVectorFillMt::MakeDrag(int hitMode)
{
    if (hitMode == kHitFill)
        return std::make_unique<FillDrag>(*this);
    return CBaseMt::MakeDrag(hitMode);
}

bool CVectorFillMt::GetCursor(HCURSOR& out) const
{
    if (GetHitMode() != kHitFill)
        return CBaseMt::GetCursor(out);
    out = kVectorFillCursor;
    return true;
}

bool CVectorFillMt::FillAt(const CPoint& spreadPoint)
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = document ? document->GetSpread(currentSpread()) : nullptr;
    if (!spread || !view)
        return false;
    const CPtr<CBaseDo> object = VectorFillRegion::BuildFillObject(*spread, spreadPoint);
    if (!object)
        return false;
    // The defaults go on first and the empty line style over them; in the other order the defaults
    // could bring a line back.
    CObjectDefaults::Of(document).ApplyTo(object.get(), true);
    const CLineStyleNone none;
    object->SetLineStyle(&none, unsigned(-1));
    // The undo count shows whether the insert recorded a step: 3 growing to 4 gives true, 3
    // staying 3 gives false. Without a command stack the insert counts as done.
    const int before = document->GetCmdStack() ? document->GetCmdStack()->UndoSize() : 0;
    view->InsertNewObject(document, object, LoadResString(kVectorFillUndoText), nullptr, false, true);
    return !document->GetCmdStack() || document->GetCmdStack()->UndoSize() > before;
}
