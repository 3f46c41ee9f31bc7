#pragma once
// CCmdInsertTemplate: puts a whole template onto a new project, spread by spread and page by page (a photobook
// template's spreads stand for one page each). Each template layer lands on the spread's layer of that name,
// which takes the template layer's settings, or on a new layer; copies that leave the page are clipped to it.
// The project-creation flow runs it directly, outside the undo stack; run inside a command group, the new
// layers become steps of the command, so that undo takes them out again.
#include "platform/common/OCCmd.h"

#include <vector>

class CAssetLayout;
class CLayer;
class CSpread;
class CVantilDoc;

class CCmdInsertTemplate : public OCCmd {
public:
    CCmdInsertTemplate(CVantilDoc* document, const CPtr<CAssetLayout>& templ);
    ~CCmdInsertTemplate() override;

    // ---- OCCmd ----
    // "Insert Bravane Layout".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanClone() const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    CPtr<OCCmd> Clone() const override;

private:
    struct ChangedLayer {
        CPtr<CLayer> layer;
        CPtr<CSpread> spread;
        CPtr<CLayer> before;
        CPtr<CLayer> after;
    };

    // Puts template spread t onto page p of spread s.
    void InsertSpreadPage(CSpread& s, CSpread& t, int p);
    // The spread's layer for the template layer, made when missing.
    CPtr<CLayer> TargetLayer(CSpread& s, const CLayer& templateLayer);

    CVantilDoc* m_document;
    CPtr<CAssetLayout> m_template;
    std::vector<CPtr<OCCmd>> m_subCommands;
    std::vector<ChangedLayer> m_changedLayers;
    std::vector<int> m_currentsBefore;   // each spread's current layer
    std::vector<int> m_currentsAfter;
};
