#pragma once
// CVantilLayerEffectsDlg: Format > Layer Effects... on the selected objects. The pages edit a working copy of the
// first selected object's effects; every change shows at once in the preview and on the page, where each selected
// object takes each page's own effect (outside the undo stack). OK gives the objects back what they had and then
// sets the pages' effects on all of them as one step "Filter effect"; Cancel gives them back what they had.
#include "platform/ui/LayerEffectsDlg.h"
#include "platform/kernel/Ptr.h"

#include <QPointer>

#include <memory>
#include <vector>

class CBaseDo;
class CDoFX;
class CEffectsPreview;
class CLayerEffects;
class CVantilDoc;

class CVantilLayerEffectsDlg : public OrvexUiGdi::CLayerEffectsDlg {
public:
    // Takes a snapshot of every selected object's effects.
    explicit CVantilLayerEffectsDlg(CVantilDoc& document, QWidget* parent = nullptr);
    ~CVantilLayerEffectsDlg() override;

    // ---- The base's operations ----
    CLayerEffects* GetEffects() override { return m_working.get(); }
    void CreateEffectPages() override;
    void UpdateEffects(bool updatePreview, bool updateDocument) override;
    QString GetTitle() const override;
    void ApplyToSelection() override;
    void RestoreSelection() override;
    bool ChooseColour(COLORREF& colour, const QPoint& at) override;

    // The scale-with-object setting is changed on the objects only once it was chosen here.
    void SetScaleWithObject(bool on);
    bool GetScaleWithObject() const;
    // The effect kind whose page is shown first (11, none, by default).
    void SetFirstEffect(int kind) { m_firstEffect = kind; }

    const CPtr<CBaseDo>& GetTargetObject() const { return m_target; }
    CEffectsPreview* GetPreview() const;

protected:
    BOOL OnInitDialog() override;

private:
    void takeSnapshots();
    void storePages();
    void redrawSelection(bool whole);

    CVantilDoc& m_document;
    CPtr<CBaseDo> m_target;
    std::vector<std::unique_ptr<CDoFX>> m_snapshots;   // selection order
    std::unique_ptr<CLayerEffects> m_working;
    QPointer<CEffectsPreview> m_preview;
    bool m_scaleWithObject = false;
    bool m_scaleWithObjectSet = false;
    int m_firstEffect = 11;
};
