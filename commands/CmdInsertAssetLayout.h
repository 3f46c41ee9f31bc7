#pragma once
// CCmdInsertAssetLayout: puts the first spread of a layout onto one page of a spread. What lay on the page is
// deleted (an undo entry of its own in the open group), the layout's first layer covers the page and its other
// layers fit inside it, copies that reach a neighbouring page are clipped to this one, and the photos the user
// had placed in frames on the page re-flow into the layout's frames. Undo takes out what it added and gives
// the spread's layers back their own settings; the group's undo restores the deleted content.
#include "platform/common/OCCmd.h"
#include "platform/win/Rect.h"

#include <vector>

class CAssetLayout;
class CBaseDo;
class CCmdAutoFlow;
class CClipFrameDo;
class CLayer;
class CSpread;
class CVantilDoc;

namespace OrvexGDI {
class BitmapResource;
}

class CCmdInsertAssetLayout : public OCCmd {
public:
    // The page index must name a page of the spread. The layout is held counted: a pack reload may drop it
    // from its table while the command is on the stack.
    CCmdInsertAssetLayout(CVantilDoc* document, const CPtr<CSpread>& spread, int pageIndex,
                          const CPtr<CAssetLayout>& layout);
    ~CCmdInsertAssetLayout() override;

    // ---- OCCmd ----
    // "Insert Bravane Layout".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanClone() const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    CPtr<OCCmd> Clone() const override;

    // The rectangles of the pages before and after the target page; empty (all zero) where there is none.
    void GetNeighbourPageRects(CRect& before, CRect& after) const;

private:
    using PhotoList = std::vector<CPtr<OrvexGDI::BitmapResource>>;
    using FrameList = std::vector<CPtr<CClipFrameDo>>;

    // A layer of the spread that took a layout layer's settings: what it had before, to give back on undo.
    struct ChangedLayer {
        CPtr<CLayer> layer;
        CPtr<CLayer> before;   // an empty layer holding the old settings
        CPtr<CLayer> after;    // the settings the layout gave
    };

    // Deletes what lies on the page; the frames deleted are returned.
    FrameList DeletePageContent();
    PhotoList CollectUserPhotos(const FrameList& frames) const;
    void InsertLayout();
    FrameList CollectPageFrames() const;
    void ReflowPhotos(const PhotoList& photos);
    void ClipToPage(std::vector<CPtr<CBaseDo>>& copies) const;
    bool HasPage() const;

    CVantilDoc* m_document;
    CPtr<CSpread> m_spread;
    int m_pageIndex;
    CPtr<CAssetLayout> m_layout;
    std::vector<CPtr<OCCmd>> m_subCommands;
    CPtr<CCmdAutoFlow> m_autoFlow;
    std::vector<ChangedLayer> m_changedLayers;
    std::vector<int> m_currentsBefore;   // each spread's current layer
    std::vector<int> m_currentsAfter;
};
