#pragma once
// CImageMapCt: Hotspot (1347) puts a hotspot around the selection (the outline of a single object, else the
// rectangle around them all) as one undo step; Hotspot Properties (1348, also a double click on a hotspot)
// edits the first selected hotspot's link and text in its dialog, one undo step when they change.
#include "commandtargets/BaseCt.h"

class CImageMapDo;

class CImageMapCt : public CBaseCt {
public:
    static constexpr UINT kInsertHotspot = 1347;
    static constexpr UINT kHotspotProperties = 1348;

    CImageMapCt();

    // Public so that tests and scripts can run them.
    void OnInsertHotspot();
    void OnHotspotProperties();

protected:
    void OnUpdateInsertHotspot(CCmdUI* ui);
    void OnUpdateHotspotProperties(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    CImageMapDo* firstSelectedHotspot() const;
};
