#pragma once
// CAddGuideDlg: the Guides Manager. It lists every ruler guide of one spread (the spread's own and those of each
// of its pages) by position, orientation and placement, and adds, changes and removes guides typed by position
// in the project's display unit. It edits a private list: OK replaces the spread's and pages' guides with it,
// Cancel leaves them. Positions are kept relative to the rulers' zero point, as the rulers show them.
#include "controls/EditUnit.h"
#include "platform/common/OCUnit.h"
#include "platform/ui/OUIResizeDlg.h"
#include "platform/win/Point.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <vector>

class CGuides;
class CSpread;
class QTreeWidget;

class CAddGuideDlg : public OUIResizeDlg {
public:
    static constexpr UINT IDD = 7088;
    static constexpr int kOrientation = 4929;
    static constexpr int kPosition = 4931;
    static constexpr int kList = 4937;
    static constexpr int kAdd = 4938;
    static constexpr int kChange = 4939;
    static constexpr int kRemove = 4940;
    static constexpr int kRemoveAll = 4941;
    static constexpr int kPlacement = 4942;
    static constexpr int kHelpButton = 57670;
    static constexpr int kSpreadPlacement = -1;

    struct Guide {
        int placement = kSpreadPlacement;   // page index within the spread, or kSpreadPlacement
        bool vertical = true;               // an x position; else a y position
        int position = 0;                   // from the rulers' zero point, in 1/72000 inch
        friend bool operator==(const Guide&, const Guide&) = default;
    };
    enum class Refusal { None, OffPage, Duplicate };
    // Sort states: unsorted, then ascending and descending by position, orientation and placement.
    enum SortState { Unsorted = 0, PositionUp, PositionDown, OrientationUp, OrientationDown, PlacementUp, PlacementDown };
    enum Column { PositionColumn = 0, OrientationColumn, PlacementColumn };

    // firstPageId: the project-wide id of the spread's first page, for the pages' names. displayUnit: the unit
    // positions are shown and typed in (the drawing scale's world unit and its ratio).
    CAddGuideDlg(CSpread& spread, int firstPageId, const OCUnit::UnitId& displayUnit, const CPoint& origin,
                 QWidget* parent = nullptr);
    ~CAddGuideDlg() override;

    // Called for each guide OK puts back, so that its line can be redrawn.
    using GuideRedraw = std::function<void(CGuides& guides, int index)>;
    void SetGuideRedraw(GuideRedraw redraw) { m_redraw = std::move(redraw); }

    const std::vector<Guide>& GetGuides() const { return m_guides; }
    int GetSortState() const { return m_sort; }
    int GetSelected() const { return m_selected; }

    // Why a guide cannot go into the list; ignoring skips that entry in the duplicate check.
    Refusal CheckGuide(const Guide& guide, int ignoring = -1) const;
    // The buttons' work. A refused guide is told to the user and changes nothing.
    bool Add(const Guide& guide);
    bool Change(const Guide& guide);
    void Remove();
    void RemoveAll();
    // A header click: sorts by the column, reversing an ascending sort of the same column.
    void SortByColumn(int column);
    // Selects a row (-1 none) and shows its guide in the fields.
    void Select(int row);
    // The guide the fields describe; false when the position does not read.
    bool ReadFields(Guide& guide);
    QString RowText(const Guide& guide, int column) const;

    void OnOK() override;
    void OnHelp() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void loadGuides();
    void fillCombos();
    void fillList();
    void updateButtons();
    void tell(Refusal refusal) const;
    void connectControls();
    QTreeWidget* list() const;
    QString placementText(int placement) const;

    CSpread& m_spread;
    int m_firstPageId;
    OCUnit::UnitId m_unit;
    CPoint m_origin;
    GuideRedraw m_redraw;
    std::vector<Guide> m_guides;
    int m_sort = OrientationUp;
    int m_selected = -1;
    double m_position = 0.0;   // the field, in the display unit's internal measure
    CEditUnit m_positionEdit;
};
