#pragma once
// Pictures on the page of an offscreen view with the real tool set, and the helpers the crop-tool and
// picture-tool tests drive them with: commands through the view's routing, their enabled state, and drags.
#include "SelectToolFixture.h"

#include "objects/NewBitmapDo.h"
#include "objects/PortholeDo.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/uicore/CmdUI.h"

#include <vector>

namespace croptool_test {

// Writes down what an update handler said.
class RecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL on = TRUE) override
    {
        CCmdUI::Enable(on);
        enabled = on != FALSE;
    }
    void SetCheck(int check = 1) override
    {
        CCmdUI::SetCheck(check);
        checked = check;
    }
    bool enabled = false;
    int checked = -1;
};

// A w by h picture at 96 dpi (750 units a pixel) filled with one colour; pixels (x, y) of the bitmap are
// distinguishable by their colour where asked.
inline CPtr<OrvexGDI::BitmapResource> CropSolidResource(int w, int h, COLORREF colour)
{
    CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::Create(CSize(w, h), Kernel::SupportedFormat::BGRA32);
    for (int y = 0; y < h; ++y) {
        quint8* row = bitmap->GetRowData(y);
        for (int x = 0; x < w; ++x) {
            row[4 * x] = GetBValue(colour);
            row[4 * x + 1] = GetGValue(colour);
            row[4 * x + 2] = GetRValue(colour);
            row[4 * x + 3] = 255;
        }
    }
    bitmap->SetResolution(96, 96);
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(bitmap.get());
    resource->SetEmbedding(true);
    return resource;
}

// Where an object lies on the page: its frame placed by its own transform.
inline CRect PlacedRect(CBaseDo& object)
{
    CRect rect = object.GetFrameRect();
    object.GetLocalTransform().ApplyToMaxRect(rect);
    rect.NormalizeRect();
    return rect;
}

struct CropView : selecttool_test::ToolView {
    // Selection changes reach the document through the active view.
    CropView() { view->OnActivateView(TRUE, view.get(), nullptr); }
    // A 300 by 200 pixel picture (225000 by 150000 units) with its top left at (left, top) of the page.
    CPtr<CNewBitmapDo> AddPicture(int left = 72000, int top = 72000, COLORREF colour = RGB(40, 90, 200))
    {
        return AddPictureFrom(CropSolidResource(300, 200, colour), left, top);
    }
    CPtr<CNewBitmapDo> AddPictureFrom(const CPtr<OrvexGDI::BitmapResource>& resource, int left, int top)
    {
        CPtr<CNewBitmapDo> picture = MakePtr<CNewBitmapDo>(resource);
        picture->Transform(O2DLtGeneral(O2DLtTranslate(left, top)));
        doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(picture));
        return picture;
    }
    void SelectOnly(const CPtr<CBaseDo>& object)
    {
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->AddObjectOnSpread(object, 0);
    }
    // A command through the view's routing (the current tool first).
    bool Command(UINT id) { return view->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr) != FALSE; }
    struct UpdateState {
        bool enabled = false;
        int checked = -1;
    };
    UpdateState Update(UINT id)
    {
        RecordingCmdUI ui;
        ui.m_nID = id;
        view->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        return UpdateState{ui.enabled, ui.checked};
    }
    QString UndoText(int back = 0) const
    {
        const OCCmd* step = doc.GetCmdStack()->GetUndo(back);
        return step ? step->GetDescription(100) : QString();
    }
    void Undo() { doc.GetCmdStack()->Undo(); }
    // A point of the spread in client pixels, moved by whole pixels.
    QPoint ClientAt(int x, int y) const { return Client(CPoint(x, y)); }
    // The only object of the layer, or null.
    CPtr<CBaseDo> OnlyObject() const
    {
        const auto& objects = doc.GetSpread(0)->GetCurrentLayer()->GetObjects();
        return objects.size() == 1 ? objects.front() : CPtr<CBaseDo>();
    }
};

} // namespace croptool_test
