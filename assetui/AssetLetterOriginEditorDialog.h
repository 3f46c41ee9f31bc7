#pragma once
// CAssetLetterOriginEditorDialog, "Tweak Letter": sets, for each letter of the project's own alphabet, the
// character it stands for and how it sits in a line (left space, right space, vertical offset). The letters
// stand on one baseline in a grid, the chosen one large beside it with its guide lines. The values are working
// copies in the grid's cells until OK writes them into the letters; Cancel keeps the letters as they were.
// Nothing here is an undo step.
#include "platform/ui/OUIResizeDlg.h"

#include <QRect>

#include <memory>

class CAssetLetterAlignmentCell;
class CAssetLetterAlignmentEditor;
class CAssetLetterAlignmentGrid;
class CVantilDoc;
class OCUnit;
class OUIUnitSpinningEdit;
class QLineEdit;

class CAssetLetterOriginEditorDialog : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7138;
    static constexpr int kGridId = 5232;
    static constexpr int kEditorId = 5235;
    static constexpr int kBaselineId = 5239;
    static constexpr int kCharacterId = 5244;
    static constexpr int kChooseId = 5249;
    static constexpr int kLeftSpaceId = 5253;
    static constexpr int kRightSpaceId = 5259;
    static constexpr int kYOffsetId = 5263;
    static constexpr int kHelpId = 5277;
    static constexpr int kHelpContext = 180;

    CAssetLetterOriginEditorDialog(CVantilDoc* document, QWidget* parent);
    ~CAssetLetterOriginEditorDialog() override;

    // The index of the letter chosen when the dialog opens; -1 chooses none.
    void SetInitialSelection(int index) { m_initialSelection = index; }

    CAssetLetterAlignmentGrid* GetGrid() const { return m_grid; }
    CAssetLetterAlignmentEditor* GetEditor() const { return m_editor; }
    OUIUnitSpinningEdit* GetField(int id) const;
    QLineEdit* GetCharacterField() const { return m_character; }
    CAssetLetterAlignmentCell* SelectedCell() const;

    void OnGridSelChange();
    void OnChoose();
    void OnOK() override;
    void OnHelp() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    class LayoutFilter;

    void CreateControls();
    std::unique_ptr<OUIUnitSpinningEdit> MakeField(int id, bool baseline);
    void InitGrid();
    void FillGrid();
    void UpdateControlStates();
    void UpdateEditor();
    void UpdateFields();
    void OnCharacterChange(const QString& text);
    void OnFieldText(int id, const QString& text);
    void ApplyField(int id, const OCUnit& value);
    void Layout();
    void RememberPlace();

    CVantilDoc* m_document;
    CAssetLetterAlignmentGrid* m_grid = nullptr;
    CAssetLetterAlignmentEditor* m_editor = nullptr;
    std::unique_ptr<OUIUnitSpinningEdit> m_baseline;
    std::unique_ptr<OUIUnitSpinningEdit> m_leftSpace;
    std::unique_ptr<OUIUnitSpinningEdit> m_rightSpace;
    std::unique_ptr<OUIUnitSpinningEdit> m_yOffset;
    QLineEdit* m_character = nullptr;
    bool m_initialised = false;
    int m_initialSelection = -1;
};
