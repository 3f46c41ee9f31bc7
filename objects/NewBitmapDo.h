#pragma once
// CNewBitmapDo: the picture object. It fills Box (object coordinates, placed by the accumulated transform, which
// never carries scale) with a document resource: a photo or other pixel image. It keeps the image's
// adjustments, a cached adjusted copy for those that cannot be applied while drawing, an outline of the
// image's opaque area and the settings for drawing it as a tiled frame. Its brush fill tints the picture and its
// pen fill and line draw a border along the outline.
//
// Threads: pictures are edited on the user-interface thread; render threads draw them, the document's
// sub-sampling thread refines their bitmaps and adjustment workers bake their adjusted copies.
// - GetLock() (the object's lock) guards Box, the outline, the adjustments and the frame settings.
// - m_resourceLock guards m_resource, m_adjusted, m_drawAdjusted and every change of the bitmap's resolution.
// Lock order: the object's lock before the resource lock; never the other way round.
#include "colour/AdjustImageThread.h"
#include "objects/FilledDo.h"
#include "platform/gdi/FrameParams.h"

#include <memory>
#include <mutex>

class CFillSharedBitmap;
class O2DPolyCurve;

namespace OrvexGDI {
class BitmapResource;
class CBitmap;
class CFilterParams;
class CGDIBrush;
class IRenderTarget;
class CLtBitmap;
class CTransparencyAttributes;
class DocResource;
}

class CNewBitmapDo : public CFilledDo, public AdjustImageThreadClient {
    OC_DECLARE_DYNCREATE()
public:
    using BitmapResource = OrvexGDI::BitmapResource;
    using DocResource = OrvexGDI::DocResource;

    // One bitmap pixel at 96 pixels per inch, in units.
    static constexpr int kUnitsPerPixel = 750;
    // Pictures held for drawing are reduced until they fit this many pixels when written.
    static constexpr long long kStoredPixelBudget = 0x300000;

    // Create
    CNewBitmapDo();
    // With the resource, Box sized from its pixels and resolution.
    explicit CNewBitmapDo(const CPtr<BitmapResource>& resource);
    ~CNewBitmapDo() override;

    // ---- Resource ----
    CPtr<DocResource> GetResource() const;
    // The resource when it is a picture resource, else null.
    CPtr<BitmapResource> GetBitmapResource() const;
    // The adjusted copy when there is one, else the resource.
    CPtr<DocResource> GetDrawResource() const;
    CPtr<BitmapResource> GetAdjustedResource() const;
    // Takes the resource (null does nothing). With fitBox, Box becomes the image's size at its resolution
    // (96 dpi when it has none); a resource that is no picture empties Box.
    virtual void SetResource(const CPtr<DocResource>& resource, bool fitBox);
    // A clone of this picture that shows other's image (and adjusted copy) with this picture's attributes.
    CPtr<CNewBitmapDo> CloneWithResourceOf(CNewBitmapDo& other);
    virtual bool IsPictureObject() const { return true; }

    // ---- Geometry ----
    CRect GetBox() const;
    // The outline of the opaque area in Box coordinates; null until built.
    std::unique_ptr<O2DPolyCurve> GetAlphaMaskCurves() const;
    void BuildAlphaMaskCurves();

    // ---- Attributes ----
    bool GetHSLFill() const { return m_hslFill; }
    void SetHSLFill(bool on);
    int GetQuality() const { return m_quality; }
    void SetQuality(int quality) { m_quality = quality; }
    bool IsTiledFrame() const { return m_isTiledFrame; }
    void SetTiledFrame(bool on, const CFrameParams& params);
    CFrameParams GetTiledFrameParams() const;
    // Pixels of one colour (or palette index) that draw clear; null when there are none.
    std::unique_ptr<OrvexGDI::CTransparencyAttributes> GetTransparencyAttributes() const;
    // Keeps a copy (null removes them).
    void SetTransparencyAttributes(const OrvexGDI::CTransparencyAttributes* attributes);
    // A brush fill that shows the picture as it looks (adjustments applied) once over its frame, placed like the
    // picture; its bitmap is a shared-bitmap entry of its own. A picture with nothing to show gives a fill on
    // the table's default bitmap.
    std::unique_ptr<CFillSharedBitmap> MakeBitmapFill();
    // The first brightness and contrast adjustment, when there is one.
    bool GetBrightnessContrast(int& brightness, int& contrast) const;

    // ---- Adjustments ----
    // A copy of the adjustments; null when there are none.
    std::unique_ptr<OrvexGDI::CFilterParams> GetAdjustments() const;
    // Replaces the adjustments (null removes them). Those that cannot be applied while drawing are baked into
    // an adjusted copy in the background unless adjusted is given; the picture draws unadjusted until then.
    void SetAdjustments(const OrvexGDI::CFilterParams* params, const CPtr<BitmapResource>& adjusted = nullptr);
    // Bakes the adjusted copy again (the old one is drawn until the new one arrives), or drops it when the
    // adjustments need none.
    void RefreshAdjustments();
    // Bakes the adjusted copy now on this thread; false without such adjustments or when the filter failed.
    bool ApplyAdjustmentsNow();
    // AdjustImageThreadClient (user-interface thread): the baked copy arrives.
    void OnAdjustedBitmap(const CPtr<OrvexGDI::CBitmap>& bitmap) override;

    // ---- Resolution ----
    // The reduction level (a power of two) the picture needs for a device size, given the draw resource's size
    // and the finest reduction allowed.
    static int ComputeSubSampleLevel(const CSize& pixels, const CSize& device, int maxLevel);
    // Puts the picture on its document's sub-sampling queue (nothing without a document).
    void RequestSubSample(int index);
    // Decodes the draw resource at the level and installs it; false when nothing was decoded.
    bool SubSampleNow(const CPtr<BitmapResource>& resource, int index);
    // The document's sub-sampling thread: SubSampleNow on the draw resource, then the effects of the picture
    // and its ancestors are dropped.
    bool ApplySubSample(int index);
    // What the document's sub-sampling worker runs (worker thread): decodes the picture's draw resource at the
    // level and returns what installs it on the user-interface thread; empty when there is nothing to do.
    static std::function<bool(CBaseDo&)> DecodeSubSample(const CPtr<CBaseDo>& object, quint8 level,
                                                         const std::function<bool()>& aborting);

    // ---- Metafiles ----
    // Metafiles are not read on this platform: they convert into nothing.
    void ConvertMetafileToCurves(DrawObjectList& out);

    // ---- CBaseDo / CFilledDo overrides ----
    void Transform(const O2DLtGeneral& t) override;
    CPtr<CBaseDo> Clone() override;
    CPtr<CBaseDo> CloneWithResources() override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    const O2DLtGeneral& GetLocalTransform() const override;
    CRect GetFrameRect() override;
    CRect GetFrameRect(bool withLine);
    QString GetSelectToolClass() const override;
    QString GetTypeName() const override;
    void CopyFrom(CBaseDo* other) override;
    void FitToRect(const CRect& rect) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    void RenderToAlphaBitmap(CExportTarget* target) override;
    CRect GetBounds() override;
    void GetKeyPoints(O2DArrayPoint& points) override;
    bool IsShapeClosed() const override { return true; }
    CRect GetExtraBounds() override;
    // The brush's tint of the picture follows the brush.
    void AttributesChanged(bool transparencyLeads) override;

    // ---- Persistence: the filled object's properties first, then the picture's ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    // The mask on the current box (under the object's lock); empty without a mask.
    O2DPolyCurve placedMask() const;
    void NormaliseBitmapFormat(BitmapResource& resource);
    // Starts a background job for the adjustments (resource lock held).
    void StartAdjustment(const CPtr<BitmapResource>& resource);
    // The bitmap to draw and the resource it comes from, draw-time adjustments applied (resource lock held).
    CPtr<OrvexGDI::CLtBitmap> DrawBitmap(CPtr<BitmapResource>& drawResource);
    void ReadResource(IClassProperty* node);
    void ReadAdjustments(IClassProperty* node);
    // Resolution step while drawing: queues or runs a finer decode when the device needs one.
    void RefineForDevice(const CPtr<BitmapResource>& resource, const CSize& device, bool atOnce);
    // Something the drawing applies to the pixels as it draws them (adjustments, transparency, a tint).
    bool hasDrawTimeLook();
    // Output that would decode the whole picture only to embed its JPEG file in place of the pixels draws the
    // file alone, undecoded; false, with nothing drawn, where the output needs pixels.
    bool drawAsFile(OrvexGDI::IRenderTarget& target, const CPtr<BitmapResource>& resource, const CSize& device,
                    const CRect& box, const OrvexGDI::CGDIBrush* mask);

    CRect m_box;
    CFrameParams m_frameParams;
    bool m_isTiledFrame = false;
    std::atomic<bool> m_hslFill{true};
    std::unique_ptr<OrvexGDI::CFilterParams> m_params;
    std::unique_ptr<OrvexGDI::CTransparencyAttributes> m_transAtts;
    std::unique_ptr<O2DPolyCurve> m_alphaMask;
    // The box the mask was traced or read for. The mask is never rescaled itself: it is mapped onto the
    // current box where it is used, so that scaling the picture again and again cannot make it drift.
    CRect m_maskBox;
    std::atomic<int> m_quality{1};

    mutable std::recursive_mutex m_resourceLock;
    CPtr<DocResource> m_resource;          // m_resourceLock
    // A stored picture that does not decode: drawn as nothing, written back as it was read.
    CPtr<BitmapResource> m_keptResource;   // m_resourceLock
    CPtr<BitmapResource> m_adjusted;       // m_resourceLock
    // The draw-time adjustments, tint and clear pixels applied to the bitmap last drawn: reused while that
    // bitmap stays and the look has not changed since (m_lookVersion counts the changes).
    CPtr<OrvexGDI::CLtBitmap> m_drawSource;     // m_resourceLock
    CPtr<OrvexGDI::CLtBitmap> m_drawAdjusted;   // m_resourceLock
    int m_drawVersion = -1;                      // m_resourceLock
    std::atomic<int> m_lookVersion{0};
};
