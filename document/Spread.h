#pragma once
// CSpread: what the view shows at once: one or more pages side by side (or one animation frame), an ordered
// list of layers with a current layer, a web layer and a design-guide layer, spread-wide ruler guides, page
// hints and a master spread drawn beneath. The document owns its spreads in order.
#include "objects/NodeScope.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QString>

#include <memory>
#include <vector>

class CBaseDo;
class CDocumentExternalFile;
class CFrameMarker;
class CFrameTextDo;
class COGdiDrawContext;
class CDesignGuideLayer;
class CGuides;
class CLayer;
class CPage;
class CPageHint;
class CPageHints;
class CPreviewCacheInfo;
class CVantilDoc;
class CWebLayer;

namespace OrvexGDI {
class CLtBitmap;
}

class CSpread : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount, public CNodeScope {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kDefaultDuration = 100;
    static constexpr int kLayerColourCount = 17;

    // Create: layers "Background" and the named layer (current), a design-guide layer, no pages.
    CSpread();
    CSpread(const QString& name, unsigned layerNameId, int duration);
    ~CSpread() override;
    CSpread(const CSpread&) = delete;
    CSpread& operator=(const CSpread&) = delete;

    // Document
    CVantilDoc* GetDocument() const { return m_document; }
    // Stores the document and points every layer back at this spread (objects are not re-linked).
    void SetDocument(CVantilDoc* document);
    // Links every layer, and through it every object, to this spread.
    void AttachLayers();
    // Drops empty layer entries and re-links every object (after loading).
    void RepairLayers();
    int GetIndex() const;
    // The spread's entry for the preview worker; made with the spread, never copied.
    CPreviewCacheInfo& GetPreviewCacheInfo() const { return *m_previewEntry; }

    // Layers
    const std::vector<CPtr<CLayer>>& GetLayers() const { return m_layers; }
    int GetLayerCount() const { return static_cast<int>(m_layers.size()); }
    // The layer at the index; null (with a failed check) outside the list.
    CPtr<CLayer> GetLayer(int index) const;
    CPtr<CLayer> GetFirstLayer() const;
    CLayer* GetCurrentLayer() const { return m_currentLayer; }
    int GetCurrentLayerIndex() const;
    // An index outside a spread's list leaves that spread without current layer.
    void SetCurrentLayer(int index, bool propagate);
    void ShowWebStateLayer(CLayer* layer);
    void AddLayer(const CPtr<CLayer>& layer, bool propagate);
    // An index above a spread's layer count is refused for that spread.
    void InsertLayer(int index, const CPtr<CLayer>& layer, bool propagate);
    void RemoveLayer(int index, bool propagate);
    void RemoveLayerObject(const CLayer* layer, bool propagate);
    void RemoveAllLayers(bool propagate);
    CPtr<CLayer> FindLayerByName(const QString& name) const;
    CPtr<CLayer> FindWebStateLayer(quint32 state) const;
    int FindWebStateLayerIndex(quint32 state) const;
    CPtr<CLayer> FindPaperLayer() const;
    bool IsLayerBelow(const CLayer* layer, const CLayer* other) const;
    bool AllLayersHaveFlag(int bit) const;
    quint32 NextLayerColour(bool advance);
    void AdvanceLayerColour();
    QString MakeUniqueLayerName() const;
    const CPtr<CWebLayer>& GetWebLayer() const { return m_webLayer; }
    void SetWebLayer(const CPtr<CWebLayer>& layer);
    const CPtr<CDesignGuideLayer>& GetDesignLayer() const { return m_designLayer; }
    // Whether the web layer or the design layer was picked in the Layers pane in place of a layer of the list;
    // new layers then go on top. Kept for the session, not saved.
    bool IsWebLayerActive() const { return m_webLayerActive; }
    void SetWebLayerActive(bool active) { m_webLayerActive = active; }
    bool IsDesignLayerActive() const { return m_designLayerActive; }
    void SetDesignLayerActive(bool active) { m_designLayerActive = active; }

    // Pages
    const std::vector<CPtr<CPage>>& GetPages() const { return m_pages; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Null outside the list.
    CPtr<CPage> GetPage(int index) const;
    // Empty outside the list.
    CRect GetPageRect(int index) const;
    // index = count appends; a bad index or a null page is refused.
    void InsertPage(int index, const CPtr<CPage>& page);
    void InsertPages(int index, int count);
    void RemovePage(int index);
    void SetFirstPageRect(const CRect& rect);
    CRect GetPagesRect() const;
    int GetPagesIntersecting(std::vector<int>& pages, const CRect& rect, int base) const;
    bool IsNearestPage(const CPage* page, const CPoint& point) const;
    bool IsObjectOnPage(const CPage* page, CBaseDo* object) const;
    bool IsHintOnPage(const CPage* page, const CPageHint& hint) const;
    // Fits the paper layer's border, backdrop and watermark groups from the old rectangle to the new one.
    void FitPaperLayer(const CRect& newRect, const CRect& oldRect);
    CGuides& GetHGuides() { return *m_hGuides; }
    CGuides& GetVGuides() { return *m_vGuides; }
    CPageHints& GetPageHints() { return *m_pageHints; }

    // Objects
    void AddObjectToCurrentLayer(const CPtr<CBaseDo>& object);
    void InsertObjectInLayer(const CPtr<CBaseDo>& object, int index, CLayer* layer);
    void InsertObjectInCurrentLayer(const CPtr<CBaseDo>& object, int index);
    void RemoveObject(const CPtr<CBaseDo>& object);
    CPtr<CLayer> FindLayerOfObject(const CPtr<CBaseDo>& object, int* index = nullptr) const;
    bool ContainsObject(const CPtr<CBaseDo>& object) const;
    int GetLayerIndexOfObject(const CPtr<CBaseDo>& object, int* zOrder = nullptr) const;
    int GetObjectCount() const;
    CRect GetRenderBounds() const;
    void InvalidateEffects();
    // Drops the cached preview of every ordinary layer and of the spread itself.
    void InvalidatePreviews();

    // Frame data
    int GetDuration() const { return m_duration; }
    // -1 takes the document's default; a key-frame document raises a value below one frame to one frame.
    void SetDuration(int milliseconds);
    // The shortest duration of one frame at the rate (rounded up); 0 for a rate that is not positive.
    static int MinimumFrameDuration(int framesPerSecond);
    int GetAnimationMode() const { return m_animationMode; }
    int SetAnimationMode(int mode) { return m_animationMode = mode; }
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    const QString& GetFrameActions() const { return m_frameActions; }
    void SetFrameActions(const QString& actions) { m_frameActions = actions; }
    // The frame's background sound (an external file; an empty path when there is none).
    CDocumentExternalFile& GetSound() const { return *m_sound; }
    // The frame's marker for the movie output (an empty name and type 0 unless set or read).
    CFrameMarker& GetFrameMarker() const { return *m_marker; }
    bool IsMasterSpread() const { return m_isMasterSpread; }
    void SetIsMasterSpread(bool on) { m_isMasterSpread = on; }
    const CPtr<CSpread>& GetMasterSpread() const { return m_masterSpread; }
    void SetMasterSpread(CSpread* master);
    int GetMasterIndex() const { return m_masterIndex; }
    // Turns the master index read from a file into the document's spread, none when it is out of range.
    void ResolveMasterSpread();
    int GetServerId() const { return m_serverId; }
    void SetServerId(int id) { m_serverId = id; }
    bool GetIncludeInUpload() const { return m_includeInUpload; }
    void SetIncludeInUpload(bool on) { m_includeInUpload = on; }
    bool IsInstructionSpread() const { return m_isInstructionSpread; }
    void SetIsInstructionSpread(bool on) { m_isInstructionSpread = on; }

    // Names
    QString GetDisplayName(bool raw, bool plural) const;
    QString GetTypeName(bool plural) const;
    // Keeps only the rollover states that the spread has layers for; Normal is always kept.
    void RestrictWebStates(quint32& states, bool& flag) const;

    // Copying
    void CopyPagesAndLayersFrom(const CSpread& source);
    void CopyLayersFrom(const std::vector<CPtr<CLayer>>& layers);
    CSize GetThumbnailSize(const CSize& box) const;

    // The alpha of the nearest mask layer above the layer that reaches down to it, drawn at device size over the
    // spread rectangle; null when no mask layer reaches it.
    CPtr<OrvexGDI::CLtBitmap> GetLayerMask(int layerIndex, OrvexGDI::RenderTargetContext* context,
                                           const CSize& deviceSize, const CRect& spreadRect) const;
    // Text wrap: frame texts flow around the objects of this spread that have a wrap style. With all (or no list)
    // every frame text of the spread takes the wrap objects anew, otherwise those listed. Returns the area whose
    // drawing changed; with redraw the document's views are told to draw it again.
    CRect UpdateTextWrap(bool all, const std::vector<CPtr<CFrameTextDo>>* frameTexts, bool redraw);
    // Text wrap after an edit of objects: without a list, every frame text of the spread. Otherwise only when the
    // objects of this spread among them include a wrap object (then every frame text) or frame texts (then those).
    CRect UpdateTextWrapFor(const std::vector<CPtr<CBaseDo>>* edited, bool redraw);

    // Drawing: the master first, then the layers in order.
    void Render(OrvexGDI::RenderTargetContext* context);
    void DrawClassic(OrvexGDI::CRenderContextStack* stack);
    // The paper, when the context draws pages: the union of the pages in the paper colour, outlined, with a
    // line where one page meets the next. It goes beneath the layers.
    void RenderPaper(OrvexGDI::RenderTargetContext* context) const;
    void DrawPaper(const COGdiDrawContext& context) const;
    // The page hints' icons, when the context shows page hints; nothing once the drawing is aborted.
    void RenderPageHints(OrvexGDI::RenderTargetContext* context) const;
    void DrawPageHints(const COGdiDrawContext& context) const;

    // CNodeScope
    bool Contains(const CPtr<CBaseDo>& object) const override { return ContainsObject(object); }
    void DrawScope(OrvexGDI::RenderTargetContext* context) override { Render(context); }
    void RenderScopeContent(OrvexGDI::RenderTargetContext* context) override { Render(context); }
    void DrawScopeContent(OrvexGDI::CRenderContextStack* stack) override { DrawClassic(stack); }

    // IPropHandler
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // ---- For undo steps that put a spread back as it was ----
    // The stored duration exactly as given, -1 (the document's default) included.
    void RestoreDuration(int milliseconds) { m_duration = milliseconds; }

private:
    void init(const QString& layerName);
    // Whether this spread lies in the master chain that starts at master.
    bool IsBeneath(const CSpread* master) const;
    // The spreads a layer change touches: every spread of a key-frame document when propagating, else this.
    std::vector<CSpread*> layerTargets(bool propagate);
    bool propagates(bool propagate) const;
    void readLayers(IClassProperty* node);
    void readPages(IClassProperty* node);
    template <class T>
    void readGuides(IClassProperty* node, const char* name, std::unique_ptr<T>& guides);
    template <class T>
    void readSpecialLayer(IClassProperty* node, const char* name, CPtr<T>& layer);

    int m_layerColourIndex = 0;
    std::vector<CPtr<CPage>> m_pages;
    std::vector<CPtr<CLayer>> m_layers;
    CLayer* m_currentLayer = nullptr;
    std::unique_ptr<CGuides> m_hGuides;
    std::unique_ptr<CGuides> m_vGuides;
    std::unique_ptr<CPageHints> m_pageHints;
    CVantilDoc* m_document = nullptr;
    QString m_name;
    CPtr<CWebLayer> m_webLayer;
    CPtr<CDesignGuideLayer> m_designLayer;
    QString m_frameActions;
    std::unique_ptr<CDocumentExternalFile> m_sound;
    std::unique_ptr<CFrameMarker> m_marker;
    bool m_isMasterSpread = false;
    CPtr<CSpread> m_masterSpread;
    int m_masterIndex = -1;
    std::unique_ptr<CPreviewCacheInfo> m_previewEntry;
    quint32 m_pageOutlineColour = 0;
    int m_duration = -1;
    int m_animationMode = 0;
    int m_serverId = 0;
    bool m_includeInUpload = true;
    bool m_isInstructionSpread = false;
    bool m_webLayerActive = false;
    bool m_designLayerActive = false;
};

// The name of a rollover state (1 Normal, 2 Over, 4 Down, 8 Down+Over); any other state is a failed check and
// reads "Normal".
QString GetWebStateName(quint32 state);

// The first spread whose display name is exactly name, or null.
CPtr<CSpread> FindSpreadByName(const std::vector<CPtr<CSpread>>& spreads, const QString& name);
