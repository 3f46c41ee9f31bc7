#pragma once
// OrvexUiGdi::CFillSwatchFlyoutBase: a flyout showing a grid of fills (a gallery table, as the owner lays it
// out) with an "Edit..." button under it. A click on a swatch chooses it and closes the flyout; "Edit..." lets
// the owner change the chosen fill in an editor, after which the owner window hears WM_COMMAND (its id, code
// 0x100) with the flyout's handle. Derived flyouts fill the grid (AddCells), keep what the selection holds
// (OnSelectionChanged) and run the editor (EditFill).
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/OUIFlyout.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

namespace OrvexGDI {
class CFill;
}

namespace OrvexUiGdi {

// A swatch for entry index of a table: the fill drawn as itself, with a name and a description.
class CFillSwatchCell : public CFillCell {
public:
    CFillSwatchCell(int index, const OrvexGDI::CFill& fill, const QString& name, const QString& description);

    int GetIndex() const { return m_index; }
    // Where the owner placed the cell; cells are shown in this order.
    int GetPosition() const { return m_position; }
    void SetPosition(int position) { m_position = position; }
    void Draw(QPainter& painter, const QRect& rect, int state) override;
    QString GetToolTip() const override { return m_name; }

private:
    int m_index;
    int m_position = 0;
    QString m_name;
    QString m_description;
};

// The grid of a swatch flyout: one open category of fixed-size cells, placed by position.
class CFillSwatch : public CGridCategoryCtrl {
public:
    static constexpr int kCellSize = 32;

    explicit CFillSwatch(QWidget* parent = nullptr);
    // The side of every cell, in pixels (kCellSize until set).
    void SetCellSize(int side);
    int GetCellSize() const;
    // Adds the cell at position; cells stay in position order, and a free position leaves no gap.
    CFillSwatchCell* SetCell(int position, std::unique_ptr<CFillSwatchCell> cell);
    int GetCellCount() const;
    CFillSwatchCell* GetCellAt(int row) const;
    // The selected swatch, or null.
    CFillSwatchCell* GetSelectedCell() const;
    // The first swatch whose fill equals fill; null when none.
    CFillSwatchCell* FindFill(const OrvexGDI::CFill& fill) const;

private:
    CGridCategoryInfo* m_category = nullptr;
};

class CFillSwatchFlyoutBase : public OUIFlyout {
public:
    static constexpr int kEditButtonId = 2936;
    static constexpr int kNotifyFillEdited = 0x100;

    // The four options are the owner's (tooltips, names, a none cell, an edit button); only the last is
    // honoured: without it the flyout shows no "Edit..." button.
    CFillSwatchFlyoutBase(bool toolTips, bool names, bool noneCell, bool editButton);
    ~CFillSwatchFlyoutBase() override;

    // The owner: its window hears of edits under ownerId; rect gives the flyout's size. The current fill, when
    // given, is selected as the flyout opens. The style (the owner's) changes nothing here.
    void Init(int style, const CRect& rect, CWnd* owner, UINT ownerId, const OrvexGDI::CFill* current);

    // While open: the grid and the edit button (null otherwise).
    CFillSwatch* GetSwatch() const { return m_swatch; }
    QPushButton* GetEditButton() const { return m_edit; }

    // As a click: selects the cell, tells OnSelectionChanged and closes the flyout with it chosen.
    void ChooseCell(CFillSwatchCell& cell);
    // As "Edit...": selects cell first when given, then runs EditFill when a cell is selected.
    void EditSelected(CFillSwatchCell* cell = nullptr);

protected:
    // The hooks, in the order the flyout calls them as it opens and is used.
    virtual std::unique_ptr<CFillSwatch> CreateSwatch();
    virtual void OnSelectionChanged() {}
    virtual void EditFill() {}
    // Adds the swatches from position first; the position after the last one.
    virtual int AddCells(int first) { return first; }

    // Tells the owner that the chosen fill was edited.
    void NotifyOwner();
    QWidget* GetParentWidget() const { return m_parent; }

    BOOL Flyout(CPoint point, CWnd* parent) override;

private:
    bool m_editButton;
    CWnd* m_owner = nullptr;
    UINT m_ownerId = 0;
    QPointer<QWidget> m_parent;
    std::unique_ptr<OrvexGDI::CFill> m_current;
    QPointer<CFillSwatch> m_swatch;
    QPointer<QPushButton> m_edit;
};

} // namespace OrvexUiGdi
