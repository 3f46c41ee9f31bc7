#pragma once
// CInstructionDo: a button on a page. It is a group whose first child is its normal look and whose other
// children are its highlighted look. On a spread that records instructions the pointer over the first child
// highlights it, and a left-button release while highlighted runs its action through the main window's
// command routing: turn the page, print, cut or save the project.
#include "objects/GroupDo.h"
#include "view/Instruction.h"

#include <vector>

class CInstructionDo : public CGroupDo, public IInstruction {
    OC_DECLARE_DYNCREATE()
public:
    // The actions, in the order the instruction dialog lists them; any other kind does nothing.
    enum Kind {
        KindNothing = 0,
        KindNextPage = 1,
        KindPreviousPage = 2,
        KindPrint = 3,
        KindCut = 4,
        KindPrintAndCut = 5,
        KindSave = 6,
    };
    static constexpr int kKindCount = 7;

    CInstructionDo();

    // The menu commands an action sends, in the order it sends them; none for an unknown kind.
    static std::vector<UINT> CommandsOf(int kind);

    // ---- Action ----
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    // Kept with the object and edited in the instruction dialog; no action reads it.
    const QString& GetData() const { return m_data; }
    void SetData(const QString& data) { m_data = data; }
    // The pointer is over the normal look: the highlighted look shows and a release runs the action. Never
    // stored or copied.
    bool IsHighlighted() const { return m_highlighted; }

    // ---- IInstruction ----
    // The client point in the coordinates of the view's current spread.
    CPoint MapPoint(const CPoint& clientPoint, const CViewSpaces& view) const override;
    // Highlights the button while the point is over its first child; a change redraws its area on its spread.
    void OnHover(const CPoint& point) override;
    // Runs the action while highlighted; the point is not used.
    void OnClick(const CPoint& point) override;

    // ---- CBaseDo operations ----
    QString GetTypeName() const override;
    // Children and the group part always; the action only from another instruction (a converted group
    // brings its children alone).
    void CopyFrom(CBaseDo* other) override;
    // The first child, or while highlighted on a spread that records instructions, in a view's drawing, every
    // other child; the group's own transparency is not applied. Nothing with fewer than two children. Pictures,
    // prints and copies show the normal look: a button clicked to print must not print lit.
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    // The children that show: the first, or the rest for the highlighted look. Empty with fewer than two.
    std::vector<CPtr<CBaseDo>> shownChildren(bool highlighted);
    // Whether the drawing shows the highlighted look: highlighted on a recording spread, drawn for a view.
    bool showsHighlight(const RenderTargetContext* context) const;

    int m_kind = KindNothing;
    QString m_data;
    bool m_highlighted = false;
};
