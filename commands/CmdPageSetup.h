#pragma once
// CCmdPageSetup: replaces the page model (page type, size, orientation, facing pages) and the print settings.
// Every page's content moves onto the page with the same id in the new model, scaled from the old page to the
// new one: the first layer to cover it, the others to fit inside it. Pages beyond the new page count lose
// their content to this step, and undo brings it back.
#include "commands/PageCommand.h"
#include "platform/geom/O2DLtGeneral.h"

#include <memory>
#include <vector>

class AnimationOptions;
class CVnDocModel;
class CVnDocPrintInfo;

class CCmdPageSetup : public PageCommand {
public:
    // Keeps copies of the model and the print settings. A template project (a hidden document, which the
    // command then owns) brings the spread count, the backgrounds of empty pages and the guide and overlay
    // layers in line with it.
    CCmdPageSetup(CVantilDoc* document, const CVnDocModel& model, const CVnDocPrintInfo& printInfo,
                  std::unique_ptr<CVantilDoc> templateDocument = nullptr);
    // With animation export options, which the step gives the document too (and takes back on undo).
    void SetAnimationOptions(const AnimationOptions& options);
    ~CCmdPageSetup() override;

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanDo(IOCCmdTarget* target) const override;
    // The surplus pages' content lives only in this step, so it can always be undone.
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    CPtr<OCCmd> Clone() const override;
    bool Do(IOCCmdTarget* target) override;
    // Each apply exchanges the two models and the two print settings.
    bool Undo() override;
    bool Redo() override;

private:
    // Puts the new model and print settings in place with blank spreads for its pages.
    void applyPageModel(const CVnDocModel& model, const CVnDocPrintInfo& printInfo);
    // Puts record i's objects onto the spread of page i: into the layer of the same name, made when missing.
    std::vector<CPtr<CBaseDo>> placeLayer(const LayerContent& content, int pageId);
    void finish(int spreadCountBefore, class PageGuideSnapshot& guides);
    // Performs a step of following the template and keeps it; undo and redo of the setup replay them.
    void keepTemplateStep(const CPtr<OCCmd>& step);
    void followTemplate();
    void followTemplateLayers(CSpread& project, const CSpread& model);

    std::unique_ptr<CVantilDoc> m_template;
    // The steps that followed the template, in the order done; they belong to this step.
    std::vector<CPtr<OCCmd>> m_templateSteps;
    std::unique_ptr<CVnDocModel> m_newModel;
    std::unique_ptr<CVnDocModel> m_oldModel;
    std::unique_ptr<CVnDocPrintInfo> m_newPrintInfo;
    std::unique_ptr<CVnDocPrintInfo> m_oldPrintInfo;
    std::unique_ptr<AnimationOptions> m_newAnimationOptions;
    std::unique_ptr<AnimationOptions> m_oldAnimationOptions;
    // Per page, per layer content: the inverse of the transform the last apply gave its objects.
    std::vector<std::vector<O2DLtGeneral>> m_pageTransforms;
    int m_savedPageCount = 0;
    std::vector<int> m_currentLayers;   // each spread's current layer before the first apply
    // The spread objects each apply puts at the spread indexes, the document's own first: the same objects
    // come back on every undo and redo, so steps that name a spread still find it.
    std::vector<CPtr<CSpread>> m_spreadPool;
    // "Background" and "Layer 1" of the spreads that no page's content gave a layer, by spread index.
    std::vector<std::vector<CPtr<CLayer>>> m_defaultLayers;
};
