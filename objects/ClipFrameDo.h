#pragma once
// CClipFrameDo: the frame with holes ("Frame"). Child 0 is the holes shape (never drawn; its outline clips),
// child 1 the frame artwork, drawn on top of everything, and children 2 and later the photos placed in the
// frame, drawn clipped to the holes. An empty frame shows a grey placeholder in its holes unless its artwork is
// a picture. Frames are made from a picture whose transparent holes are traced, or from objects rendered into
// one.
#include "objects/PortholeDo.h"

#include <functional>

class CNewBitmapDo;

namespace OrvexGDI {
class CLtBitmap;
}

class CClipFrameDo : public CPortholeDo {
    OC_DECLARE_DYNCREATE()
public:
    // Placeholder colour of an empty frame's holes.
    static constexpr COLORREF kPlaceholderColour = 0x808080;

    CClipFrameDo();
    // Holds holes (child 0) and artwork (child 1), cropped, the holes shape first.
    CClipFrameDo(const CPtr<CBaseDo>& artwork, const CPtr<CBaseDo>& holes);
    ~CClipFrameDo() override;

    // ---- Children ----
    CPtr<CBaseDo> GetFirstObject();
    CPtr<CBaseDo> GetSecondObject();
    CPtr<const CBaseDo> GetFirstObjectConst() const;
    CPtr<const CBaseDo> GetSecondObjectConst() const;
    int GetPictureCount() const { return std::max(0, GetCount() - 2); }
    // The photo when the frame holds exactly one.
    CPtr<CNewBitmapDo> GetPicture();
    CPtr<CBaseDo> GetPictureObject();
    // Puts a photo into the frame, after the others.
    void AddChild(const CPtr<CBaseDo>& object);
    bool IsChildIncluded(int index) const override;
    int GetAddState() const { return m_addState; }
    void SetAddState(int state) { m_addState = state; }
    // True when the user placed the photo; false on frames copied from a layout or template, whose photos are
    // placeholders that auto-flow may replace. New frames start true.
    bool IsUserFilled() const { return m_userFilled; }
    void SetUserFilled(bool on) { m_userFilled = on; }

    // The artwork when it is of the kind; else the first child of that kind, searching into containers.
    virtual CPtr<const CBaseDo> FindFirstOfClassAlt(const KindTest& isKind) const;
    virtual CPtr<CBaseDo> FindFirstOfClass(const KindTest& isKind);

    // ---- Making frames ----
    // Asks the user for holes in the frame studio; false when cancelled. Installed by the interface.
    struct StudioResult {
        CPtr<OrvexGDI::CLtBitmap> image;   // the output picture, 32 bits with alpha
        CPoint offset;                     // where its top-left lies in the source picture, in pixels
    };
    using StudioHook = std::function<bool(const CPtr<OrvexGDI::CLtBitmap>& source, StudioResult& result)>;
    static void SetStudioHook(StudioHook hook);
    // A frame from a picture: its transparent holes are traced (automatic), else drawn in the studio. Null when
    // the picture has no bitmap, the studio is cancelled or the picture has no hole.
    static CPtr<CClipFrameDo> CreateFromBitmap(const CPtr<CNewBitmapDo>& picture, bool automatic, bool& cancelled);
    // A frame from objects: a picture or a frame directly, other objects rendered into a picture first.
    static CPtr<CClipFrameDo> CreateFromObjects(const DrawObjectList& objects, bool automatic, bool& cancelled);
    // The bounding rectangle of the pixels that are not fully transparent; the whole bitmap for kinds without
    // alpha. False when the bitmap is empty, fully transparent or of an unknown kind.
    static bool GetBitmapContentBounds(const OrvexGDI::CLtBitmap& bitmap, CRect& bounds, bool wide = true);

    // ---- CBaseDo overrides ----
    void Transform(const O2DLtGeneral& t) override;
    void GetFlatOutline(O2DOutline& outline, int tolerance) override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                 bool forceInterior = false) override;
    void RecalcBounds() override;

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    // Whether an empty frame shows the placeholder.
    bool ShowsPlaceholder();
    CPtr<CBaseDo> MakePlaceholder();
    // The holes' outline as one clip; false when it is empty.
    bool HolesClip(O2DPolyPolyCurve& clip);

    int m_addState = 1;
    bool m_userFilled = true;
};
