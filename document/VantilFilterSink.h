#pragma once
// VantilFilterSink: turns what a vector or picture import filter reads into draw objects of a document. It keeps
// the file's group and clip nesting, maps everything by the transforms the filter pushes, and at the end delivers
// the result by its mode: handed over to be placed (to a receiver, or to the view through the placement hook),
// laid onto the layers of a new document, or kept as one object for the caller to take.
//
// Use: create it for one import, SetTarget, set the mode (and the bitmap resolution flag), give it to the filter,
// then test IsFinished and take GetRoot. Nothing is undoable here: in the place and return modes the objects are
// outside the document until they are placed; in the new-document mode they go onto its layers directly.
#include "platform/gdi/FilterSink.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <functional>
#include <memory>
#include <vector>

class CBaseDo;
class CFilledDo;
class CLayer;
class CPlaceable;
class CSpread;
class CVantilDoc;
class CVantilView;
class PictureImportList;

class VantilFilterSink : public OrvexGDI::FilterSink {
public:
    enum Mode { ModePlace = 0, ModeNewDocument = 1, ModeReturn = 2 };

    // Hands a result of the place mode to the view for interactive placement (the interface installs it). It
    // takes the placeable over.
    using PlacementHook = std::function<void(CVantilView* view, std::unique_ptr<CPlaceable> placeable,
                                             const CSize& size)>;
    static void SetPlacementHook(PlacementHook hook);

    // receiver: in the place mode the result goes to it instead of the view. target: an area reported to the
    // filter in place of the page. Either may be null; neither is owned.
    explicit VantilFilterSink(PictureImportList* receiver = nullptr, const CRect* target = nullptr);
    ~VantilFilterSink() override;
    VantilFilterSink(const VantilFilterSink&) = delete;
    VantilFilterSink& operator=(const VantilFilterSink&) = delete;

    // Set up (before the import)
    void SetTarget(CVantilDoc* document, CVantilView* view);
    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }
    // When set, AddBitmap takes its rectangle as pixels at the picture's resolution (96 dpi when it has none).
    void SetBitmapResolutionFlag(int flag) { m_bitmapResolution = flag; }

    // Result (after the import)
    // Whether the filter reached EndImport; without it the import failed and the result is not to be used.
    bool IsFinished() const { return m_finished; }
    // The first top-level object, or the group or frame that collects them.
    CPtr<CBaseDo> GetRoot() const { return m_root; }
    // The size of the content bounds given to BeginImport: the natural size of the result.
    CSize GetNaturalSize() const;

    // FilterSink
    int GetTargetRect(CRect& rect) override;
    int BeginImport(const CRect& source, const CRect& contentBounds, int clip, int lineMode) override;
    void PushTransform(const O2DLtGeneral& transform) override;
    void PopTransform() override;
    void BeginClip(const O2DPolyCurve& curve) override;
    void EndClip() override;
    void BeginLayer(const QString& name, int flags, int reserved) override;
    void EndLayer(int flags, int reserved1, int reserved2) override;
    void BeginGroup(const QString& name) override;
    void EndGroup() override;
    void BeginIsolatedGroup(const QString& name) override;
    void AddRectangle(const QString& name, const CRect& rect, int cornerX, int cornerY,
                      const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen) override;
    void AddEllipse(const QString& name, const CPoint& centre, int radiusX, int radiusY,
                    const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen) override;
    void AddCurve(const QString& name, const O2DCurve& curve, const OrvexGDI::CGDIBrush* brush,
                  const OrvexGDI::CGDIPen* pen, int fillRule) override;
    void AddPolyCurve(const QString& name, const O2DPolyCurve& curves, const OrvexGDI::CGDIBrush* brush,
                      const OrvexGDI::CGDIPen* pen, int fillRule) override;
    void AddPolyPolygon(const QString& name, const O2DPolyPolygon& polygons, const OrvexGDI::CGDIBrush* brush,
                        const OrvexGDI::CGDIPen* pen, int fillRule) override;
    void AddBitmap(const QString& name, const CPtr<OrvexGDI::CLtBitmap>& bitmap, const CRect& rect,
                   const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen) override;
    void AddText(const QString& name, const CPoint& point, const QString& text, const OrvexGDI::CGDIBrush* brush,
                 const OrvexGDI::CGDIPen* pen, const OrvexGDI::CGDIFont* font, unsigned flags) override;
    void AddTextEx(const QString& name, const CPoint& point, const QString& text, int extra1, int extra2,
                   const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen, const OrvexGDI::CGDIFont* font,
                   unsigned flags) override;
    int EndImport() override;

    // The accumulated transform of the pushed transforms.
    const O2DLtGeneral& GetTransform() const { return m_transform; }

private:
    // Adds the object where it belongs; the container it went into (null: a layer, or it became the root).
    CPtr<CBaseDo> addObject(const CPtr<CBaseDo>& object, const QString& name);
    void addCurveObject(const QString& name, const O2DPolyCurve& curves, const OrvexGDI::CGDIBrush* brush,
                        const OrvexGDI::CGDIPen* pen, int fillRule);
    void applyPaint(CFilledDo& object, const OrvexGDI::CGDIBrush* brush, const OrvexGDI::CGDIPen* pen) const;
    static bool canMerge(const CBaseDo& group, const CBaseDo& parent);
    void closeCurrentGroup(int limit);
    void dropEmptyRoot();
    void recomputeTransform();

    CVantilDoc* m_document = nullptr;
    CVantilView* m_view = nullptr;
    CPtr<CSpread> m_firstSpread;
    CPtr<CLayer> m_currentLayer;
    bool m_finished = false;
    CPtr<CBaseDo> m_root;
    CPtr<CBaseDo> m_currentGroup;
    std::vector<CPtr<CBaseDo>> m_parents;   // per open group or clip, the container it went into
    std::vector<CPtr<CLayer>> m_layers;
    const CRect* m_targetRect = nullptr;
    CRect m_sourceRect;
    CRect m_contentBounds;
    int m_lineMode = 0;
    std::vector<O2DLtGeneral> m_transforms;
    O2DLtGeneral m_transform;
    bool m_firstLayerPending = true;
    int m_mode = ModePlace;
    PictureImportList* m_receiver = nullptr;
    int m_bitmapResolution = 0;
};
