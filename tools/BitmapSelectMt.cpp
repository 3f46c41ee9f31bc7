/*
 * Turns a toolbar command into a single drag that changes the selected picture through a document
 * command. The two command handlers only toggle m_pickMode; a later press sees that mode, skips
 * the base tool's press handling and starts a marquee-mode drag, for which MakeDrag supplies a
 * CPickDrag. On release the drag calls the matching Apply method, which reads its input from
 * m_picker or from the drag rectangle, and endPick then puts the tool back to plain selecting.
 * With no pick mode set, presses, drags and cursors go to CSelectMt. The context bar is built from
 * the same selection and changes with tiled frames and multiple selections.
 */
#include "tools/BitmapSelectMt.h"

#include "commands/CmdReplaceFilter.h"
#include "commands/CmdTransparencyAtts.h"
#include "document/VantilDoc.h"
#include "objects/NewBitmapDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/SupportedFormat.h"
#include "platform/gdi/TransparencyAttributes.h"
#include "platform/kernel/Verify.h"
#include "platform/raster/FilterParams.h"
#include "platform/uicore/CmdUI.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"
#include "tools/ToolDrag.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr UINT kPictureCmdTransparentColour = 8067;
constexpr UINT kPictureCmdRemoveRedEye = 8025;
constexpr int kPictureCmdReplacePhoto = 1804;
constexpr int kPictureCmdEditFrame = 1803;
constexpr int kPictureCmdStampMode = 2226;
constexpr int kPictureCmdStampModeOn = 40052;
constexpr int kPictureTransparentCursor = 502;
constexpr int kPictureRedEyeCursor = 238;
constexpr int kPictureHelpTopic = 21;

constexpr int kPicturePhotoCommands[] = {0,    8062, 8063, 8059, 8060, 0,    8026, 8024, 0,
                                         32358, 0,   33494, 734, 0,   8064, 2198};
constexpr int kPictureBarTail[] = {2233, 1419};

// Gives null for a missing selection and for one that GetSelectedBitmap finds no picture in. It
// does not itself require a single selected object, which is the difference from GetSinglePicture.
CPtr<CNewBitmapDo> PictureOf(const CSelection* selection)
{
    if (!selection)
        return nullptr;
    const CPtr<CBaseDo> picture = GetSelectedBitmap(*selection);
    return picture ? picture.Cast<CNewBitmapDo>() : CPtr<CNewBitmapDo>();
}

// The bitmap is reached in two steps and either may yield nothing, so callers must test the result
// even when they hold a picture.
CPtr<OrvexGDI::CLtBitmap> PictureBitmapOf(const CNewBitmapDo& picture)
{
    const CPtr<OrvexGDI::BitmapResource> resource = picture.GetBitmapResource();
    return resource ? resource->GetLtBitmap() : CPtr<OrvexGDI::CLtBitmap>();
}

} // namespace

BEGIN_MESSAGE_MAP(CBitmapSelectMt, CSelectMt)
    ON_COMMAND(kPictureCmdTransparentColour, &CBitmapSelectMt::OnTransparentColour)
    ON_UPDATE_COMMAND_UI(kPictureCmdTransparentColour, &CBitmapSelectMt::OnUpdateTransparentColour)
    ON_COMMAND(kPictureCmdRemoveRedEye, &CBitmapSelectMt::OnRemoveRedEye)
    ON_UPDATE_COMMAND_UI(kPictureCmdRemoveRedEye, &CBitmapSelectMt::OnUpdateRemoveRedEye)
END_MESSAGE_MAP()

CBitmapSelectMt::CBitmapSelectMt() = default;
CBitmapSelectMt::~CBitmapSelectMt() = default;

bool CBitmapSelectMt::HasSelectedPictureBitmap(const CSelection* selection)
{
    const CPtr<CNewBitmapDo> picture = PictureOf(selection);
    return picture && PictureBitmapOf(*picture);
}

CPtr<CNewBitmapDo> CBitmapSelectMt::GetSinglePicture(const CSelection* selection)
{
    // The count is tested before front() is called, because front() on an empty list is undefined.
    if (!selection || selection->GetCount() != 1 || !selection->GetObjects().front())
        return nullptr;
    return selection->GetObjects().front().Cast<CNewBitmapDo>();
}

// ---- Bar ----

std::vector<int> CBitmapSelectMt::BuildContextBarCommands(int* helpTopic) const
{
    const CSelection* current = selection();
    const CPtr<CNewBitmapDo> picture = PictureOf(current);
    const bool tiled = picture && picture->IsTiledFrame();
    // A tiled frame opens with the edit-frame command instead of the replace-photo one, and
    // further down it also goes without Remove Red Eye.
    std::vector<int> commands = {tiled ? kPictureCmdEditFrame : kPictureCmdReplacePhoto};
    if (current && current->GetCount() > 1) {
        commands.push_back(0);
        // With several objects selected, the base tool's commands follow the picture command. The
        // base gets a null topic pointer because the topic for this case is set here.
        const std::vector<int> base = CSelectMt::BuildContextBarCommands(nullptr);
        commands.insert(commands.end(), base.begin(), base.end());
        if (helpTopic)
            *helpTopic = 47;
        return commands;
    }
    commands.push_back(0);
    if (!tiled)
        commands.push_back(int(kPictureCmdRemoveRedEye));
    commands.insert(commands.end(), std::begin(kPicturePhotoCommands), std::end(kPicturePhotoCommands));
    CVantilView* view = GetView();
    // The stamp entry swaps its command id while the stamp tool is current, so the bar has to be
    // rebuilt to show a change of that state.
    const bool stamping = view && view->IsCurrentToolOfClass(QStringLiteral("StampMouseTool"));
    commands.push_back(stamping ? kPictureCmdStampModeOn : kPictureCmdStampMode);
    commands.insert(commands.end(), std::begin(kPictureBarTail), std::end(kPictureBarTail));
    if (helpTopic)
        *helpTopic = kPictureHelpTopic;
    return commands;
}

void CBitmapSelectMt::BuildContextBar()
{
    const CSelection* current = selection();
    int topic = 0;
    // The command list is built once, before the first control is added, and that call also fills
    // in topic for the SetHowToTopic call below.
    for (const int command : BuildContextBarCommands(&topic))
        AddContextBarControl(command);
    if (!current || current->GetCount() <= 1)
        HideContextBarControl(-1);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(topic);
}

// ---- Press and drag ----

bool CBitmapSelectMt::DrawsDragRect() const
{
    // Colour picking samples a point, so a rubber band would mean nothing there. Red-eye picking
    // uses the rectangle and keeps the base tool's answer.
    return m_pickMode == kPickTransparentColour ? false : CSelectMt::DrawsDragRect();
}

void CBitmapSelectMt::OnButtonDown(UINT flags, const CPoint& point)
{
    if (m_pickMode == kPickNone) {
        CSelectMt::OnButtonDown(flags, point);
        return;
    }
    // Marquee is the hit mode MakeDrag looks for when it decides to create a CPickDrag. Another
    // mode here would start an ordinary drag and leave the pick pending.
    BeginDragInMode(HitMode::Marquee, flags, point);
}

void CBitmapSelectMt::sampleAtDragPoint()
{
    CVantilView* view = GetView();
    if (!OC_VERIFY(view))
        return;
    // The drag point is in paper coordinates while the picker wants global screen ones, hence the
    // two conversions. Without a viewport the client coordinates are passed on unchanged.
    const CPoint client = view->PaperToClient(m_dragCurrent);
    QWidget* viewport = view->GetViewport();
    const QPoint global = viewport ? viewport->mapToGlobal(QPoint(client.x, client.y)) : QPoint(client.x, client.y);
    m_picker.SampleAt(global, true);
}

// One pick: Transparent Colour samples under the pointer from the press to the release; Remove Red Eye takes the
// dragged rectangle. A pick selects nothing: no marquee selection runs.
class CBitmapSelectMt::CPickDrag : public CToolDrag {
public:
    // The mode is copied when the drag is created, so the drag keeps its kind even if m_pickMode
    // changes before the release. The tool is held by reference and must outlive the drag.
    CPickDrag(CBitmapSelectMt& tool, int mode) : m_tool(tool), m_mode(mode) {}

    void Start() override
    {
        if (m_mode != kPickTransparentColour)
            return;
        // Picking has to begin before the first sample. Sampling straight away means a colour is
        // taken even before the pointer moves.
        m_tool.m_picker.BeginPicking();
        m_tool.sampleAtDragPoint();
    }

    void Move(UINT) override
    {
        if (m_mode == kPickTransparentColour)
            m_tool.sampleAtDragPoint();
    }

    void Finish(UINT) override
    {
        if (m_mode == kPickTransparentColour) {
            // A last sample at the release point makes the applied colour the one under the
            // pointer now, not the one from the latest move.
            m_tool.sampleAtDragPoint();
            m_tool.ApplyTransparentColour();
        } else {
            m_tool.ApplyRedEye();
        }
        // The pick ends after the Apply call, since ApplyTransparentColour still reads its colour
        // from m_picker.
        m_tool.endPick();
    }

    // Escape drops the pick without applying it.
    void Cancel() override { m_tool.endPick(); }

private:
    CBitmapSelectMt& m_tool;
    int m_mode;
};

std::unique_ptr<CToolDrag> CBitmapSelectMt::MakeDrag(int hitMode)
{
    // Even in a pick mode, a drag with another hit mode, such as panning, is left to the base
    // tool.
    if (m_pickMode == kPickNone || hitMode != HitMode::Marquee)
        return CSelectMt::MakeDrag(hitMode);
    return std::make_unique<CPickDrag>(*this, m_pickMode);
}

void CBitmapSelectMt::endPick()
{
    // This runs for both kinds of pick, so EndPicking is also called after a red-eye pick, for
    // which BeginPicking was never called.
    m_picker.EndPicking();
    m_pickMode = kPickNone;
    SetHitMode(HitMode::None);
}

bool CBitmapSelectMt::GetCursor(HCURSOR& out) const
{
    // Panning takes precedence over the pick cursors, so the pointer shows what a press would
    // really do.
    if (m_hitMode == HitMode::Pan || m_pickMode == kPickNone)
        return CSelectMt::GetCursor(out);
    out = LoadCursor(UINT(m_pickMode == kPickTransparentColour ? kPictureTransparentCursor : kPictureRedEyeCursor));
    return true;
}

// ---- Picking ----

void CBitmapSelectMt::ApplyTransparentColour()
{
    const CPtr<CNewBitmapDo> picture = GetSinglePicture(selection());
    const OrvexGDI::CRGBColour* picked = m_picker.GetPickedColour();
    CVantilDoc* document = GetDocument();
    if (!picture || !picked || !document)
        return;
    // The value holds packed CMYK or packed RGB depending on what the picked colour prefers, so it
    // must not be read as RGB without that check.
    const COLORREF value = picked->PrefersCMYK() ? COLORREF(picked->GetCMYK()) : picked->GetRGB();
    OrvexGDI::CTransparencyAttributes attributes(value, -1);
    // A palette index is looked up only for bitmaps of at most 8 bits per pixel. If the palette
    // lacks the colour, the lookup is negative and the attributes stay as constructed.
    if (const CPtr<OrvexGDI::CLtBitmap> bitmap = PictureBitmapOf(*picture); bitmap && bitmap->GetBitsPerPixel() <= 8) {
        const int index = bitmap->GetColourIndex(value);
        if (index >= 0)
            attributes.SetPaletteIndex(index);
    }
    document->DoCommand(MakePtr<CCmdTransparencyAtts>(&attributes));
}

int CBitmapSelectMt::RedEyePointRadius(const CSize& pixels)
{
    // About a pupil of a face that fills a sixth of the picture's shorter side.
    return std::max(3, std::min(pixels.cx, pixels.cy) / 50);
}

std::optional<CRect> CBitmapSelectMt::DragRectInPicturePixels() const
{
    CSelection* current = GetSelection();
    const CPtr<CNewBitmapDo> picture = PictureOf(current);
    const CPtr<OrvexGDI::BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr;
    if (!resource)
        return std::nullopt;
    CRect rect;
    GetDragRectTile(rect);
    // Tile space to the spread, then into the picture's own frame.
    O2DLtGeneral toPicture = GetTileToSpreadTransform(current->GetSpreadIndex(), true);
    // A transform that cannot be inverted gives no mapping back to the picture, so there is no
    // rectangle either. The selection used just above is known to be non-null, because a null one
    // yields no resource and has already returned.
    const std::optional<O2DLtGeneral> fromPicture = picture->GetLocalTransform().GetInverse();
    if (!fromPicture)
        return std::nullopt;
    toPicture += *fromPicture;
    toPicture.ApplyToMaxRect(rect);
    // A flipped or rotated picture can swap the edges, so they are put in order after the
    // transform, not before.
    rect.NormalizeRect();
    const CSize pixels = resource->GetOriginalSize();
    const CRect box = picture->GetBox();
    // The box sizes are divisors below, so zero must be ruled out first.
    if (box.Width() <= 0 || box.Height() <= 0 || pixels.cx <= 0 || pixels.cy <= 0)
        return std::nullopt;
    const double sx = double(pixels.cx) / box.Width();
    const double sy = double(pixels.cy) / box.Height();
    // Edges are taken relative to the box, scaled and rounded. With a box from 100 to 300 and 1000
    // pixels across, sx is 5 and an edge at 150 becomes pixel 250. The result is not clipped, so a
    // drag beyond the picture gives negative or oversized values.
    return CRect(int(std::lround((rect.left - box.left) * sx)), int(std::lround((rect.top - box.top) * sy)),
                 int(std::lround((rect.right - box.left) * sx)), int(std::lround((rect.bottom - box.top) * sy)));
}

void CBitmapSelectMt::ApplyRedEye()
{
    CSelection* current = selection();
    const CPtr<CNewBitmapDo> picture = PictureOf(current);
    CVantilDoc* document = GetDocument();
    if (!picture || !document)
        return;
    const std::optional<CRect> rect = DragRectInPicturePixels();
    if (!rect)
        return;
    std::unique_ptr<OrvexGDI::CFilterParams> adjustments = picture->GetAdjustments();
    const OrvexGDI::CFilterParams* found =
        adjustments ? OrvexGDI::FindFilterParams(adjustments.get(), OrvexGDI::CFilterParams::RedEye) : nullptr;
    // The new mark is added to a clone of the existing red-eye settings, so earlier marks are kept
    // when the command replaces the filter. A picture without such settings starts from an empty
    // set.
    std::unique_ptr<OrvexGDI::CFilterParams> copy = found ? found->Clone() : std::make_unique<CRedEyeParams>();
    auto* redEye = dynamic_cast<CRedEyeParams*>(copy.get());
    if (!OC_VERIFY(redEye))
        return;
    // The test is on rounded pixels, so a very small drag also counts as a click. At 0.1 pixel per
    // unit, edges at 100 and 103 both round to 10 and the width is 0.
    if (rect->Width() == 0 || rect->Height() == 0) {
        const CPtr<OrvexGDI::BitmapResource> resource = picture->GetBitmapResource();
        const CSize pixels = resource ? resource->GetOriginalSize() : CSize();
        redEye->AddPoint(rect->TopLeft(), RedEyePointRadius(pixels));
    } else {
        redEye->AddRect(*rect);
    }
    document->DoCommand(MakePtr<CCmdReplaceFilter>(*redEye));
}

// ---- Commands ----

void CBitmapSelectMt::OnTransparentColour()
{
    // Choosing the command again switches the pick off. Both commands write the same field, so
    // turning one on turns the other off.
    m_pickMode = m_pickMode == kPickTransparentColour ? kPickNone : kPickTransparentColour;
}

void CBitmapSelectMt::OnUpdateTransparentColour(CCmdUI* cmdUI)
{
    bool enabled = false;
    if (const CPtr<CNewBitmapDo> picture = PictureOf(selection())) {
        const CPtr<OrvexGDI::CLtBitmap> bitmap = PictureBitmapOf(*picture);
        // A picture without a bitmap or with a CMYK one cannot have a transparent colour picked,
        // so the command is greyed for it.
        enabled = bitmap && !Kernel::SupportedFormat::IsCMYK(bitmap->GetFormat());
    }
    cmdUI->Enable(enabled ? TRUE : FALSE);
    cmdUI->SetCheck(m_pickMode == kPickTransparentColour ? 1 : 0);
}

void CBitmapSelectMt::OnRemoveRedEye() { m_pickMode = m_pickMode == kPickRedEye ? kPickNone : kPickRedEye; }

void CBitmapSelectMt::OnUpdateRemoveRedEye(CCmdUI* cmdUI)
{
    cmdUI->Enable(HasSelectedPictureBitmap(selection()) ? TRUE : FALSE);
    cmdUI->SetCheck(m_pickMode == kPickRedEye ? 1 : 0);
}
