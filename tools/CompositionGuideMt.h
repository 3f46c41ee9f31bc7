#pragma once
// CCompositionGuideMt: what the divine-proportion and rule-of-thirds tools share. Choosing one makes its guide on
// the current spread's design-guide layer as one undo step when the spread has none (with a toast), and
// otherwise shows or hides the existing one (no undo step, but the project is modified); then the select tool
// is current again. The tool also resets the selected guide of its kind.
#include "tools/BaseMt.h"

class CFilledDo;
class OCCmd;

class CCompositionGuideMt : public CBaseMt {
public:
    bool IsGuideObjectTool() const override { return true; }
    bool CanBeResumed() const override { return false; }
    bool IsSelectTool() const override { return false; }
    bool HasPendingEdit() const override { return false; }
    void OnActivate() override;

    // The next activation makes a new guide even when the spread has one.
    void ForceNewGuideObject() { m_forceNew = true; }
    // Resets the one selected guide of the tool's kind as one undo step; nothing otherwise.
    void ResetObject();
    // Shows a hidden guide, hides a shown one (and takes it out of the selection); a guide hidden here stays
    // hidden whatever a drawing pass does.
    void ToggleVisibility(CBaseDo& guide);

    // Whether the object is a guide of this tool's kind.
    virtual bool IsOwnGuide(const CBaseDo* object) const = 0;

protected:
    // The select variant of the guide, the guide the view last had selected alone, a new guide over the page
    // rectangle, the insertion's undo text and the toast's texts.
    virtual QString SelectVariantClass() const = 0;
    virtual CPtr<CBaseDo> RememberedGuide() const = 0;
    virtual CPtr<CBaseDo> MakeGuide(const CRect& pages) const = 0;
    virtual unsigned InsertText() const = 0;
    virtual unsigned ToastText() const = 0;
    virtual unsigned ToastTitle() const = 0;
    virtual CPtr<OCCmd> MakeResetCommand() const = 0;
    // What becomes of a guide shown again: the divine guide loses its selected look, the thirds guide is
    // selected alone.
    virtual void OnGuideShown(CBaseDo& guide) = 0;
    // Whether choosing the tool asks the Layers control to show the layer of the guide selected next.
    virtual bool FlagsLayersPane() const { return false; }

private:
    CPtr<CBaseDo> findGuide() const;
    void insertGuide(const CRect& pages);

    bool m_forceNew = false;
    bool m_inserting = false;
};
