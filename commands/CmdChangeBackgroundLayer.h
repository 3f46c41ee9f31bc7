#pragma once
// CCmdChangeBackgroundLayer: replaces the background on one page of a spread with a background asset's
// objects, scaled to cover the page. Each run exchanges the objects on the page with those the command holds.
#include "commands/SingleEditCmd.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"

#include <optional>
#include <vector>

class CBaseDo;
class CSpread;
class CVantilDoc;

class CCmdChangeBackgroundLayer : public CSingleEditCmd {
public:
    // Keeps copies of the asset's objects. With a drop point (mapped through the transform) the background goes
    // on the page under it, else on the first page.
    CCmdChangeBackgroundLayer(const CPtr<CSpread>& spread, CVantilDoc* document,
                              const std::vector<CPtr<CBaseDo>>& assetObjects, std::optional<CPoint> dropPoint,
                              const O2DLtGeneral& dropTransform);

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    int GetPageIndex() const { return m_pageIndex; }

private:
    void swap(bool fit);

    CVantilDoc* m_document;   // not owned
    CPtr<CSpread> m_spread;   // counted: a page setup may take the spread out of the document
    std::vector<CPtr<CBaseDo>> m_objects;
    std::vector<int> m_places;   // parallel to m_objects: where each sat on the layer, none for the asset's
    std::optional<CPoint> m_dropPoint;
    O2DLtGeneral m_dropTransform;
    int m_pageIndex = -1;
};
