#pragma once
// CDesignToolCt: the composition guides of the current spread's design-guide layer. It selects the thirds grid
// or the divine-proportion guide alone and makes its select tool current, deletes guides and export overlays,
// and keeps the guide switches' state (1084, 1090: checked while the spread shows such a guide; the switches
// themselves are the tool commands).
#include "commandtargets/BaseCt.h"

#include <QString>

class CBaseDo;
class QString;

class CDesignToolCt : public CBaseCt {
public:
    static constexpr UINT kSelectThirds = 33526;
    static constexpr UINT kSelectDivine = 33527;
    static constexpr UINT kThirdsSwitch = 1084;
    static constexpr UINT kDivineSwitch = 1090;
    static constexpr UINT kDeleteThirds = 33501;
    static constexpr UINT kDeleteDivine = 33504;
    static constexpr UINT kDeleteExportOverlay = 33528;

    // The first guide of the class in the current spread's design-guide layer, null without one.
    template <class Guide>
    CPtr<CBaseDo> FindGuide() const;

protected:
    void OnSelectThirds();
    void OnSelectDivine();
    void OnUpdateSelectThirds(CCmdUI* cmdUI);
    void OnUpdateSelectDivine(CCmdUI* cmdUI);
    void OnUpdateThirdsSwitch(CCmdUI* cmdUI);
    void OnUpdateDivineSwitch(CCmdUI* cmdUI);
    void OnDelete();
    void OnUpdateDelete(CCmdUI* cmdUI);

private:
    // Whether the layer's last guide of the class is shown.
    template <class Guide>
    bool lastGuideShown() const;
    template <class Guide>
    void updateSelect(CCmdUI* cmdUI);
    void selectAlone(const CPtr<CBaseDo>& guide, const QString& selectTool);
    void updateSwitch(CCmdUI* cmdUI, bool checked);

    DECLARE_MESSAGE_MAP()
};
