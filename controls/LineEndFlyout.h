#pragma once
// CLineEndFlyout: a pop-up grid of line ends. The caller gives the styles to show (each carrying one end at the
// masked end of the line), tracks the flyout and reads back the index chosen, -1 when the person chose none.
#include "platform/ui/OUIFlyout.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace OrvexGDI {
class CLineStyle;
}
namespace OrvexUiGdi {
class CGridCategoryCtrl;
}

class CLineEndFlyout : public OUIFlyout {
public:
    static constexpr int kGridId = 1983;
    static constexpr int kCellSize = 32;
    static constexpr int kMargin = 5;

    explicit CLineEndFlyout(int endMask);
    ~CLineEndFlyout() override;

    // Replaces the styles shown; call before tracking.
    void SetLineStyles(std::vector<std::unique_ptr<OrvexGDI::CLineStyle>> styles);
    int GetLineStyleCount() const { return int(m_styles.size()); }
    int GetChosen() const { return m_chosen; }

    // While open: the grid (null otherwise), and a cell chosen as a click chooses it.
    OrvexUiGdi::CGridCategoryCtrl* GetGrid() const { return m_grid; }
    void Choose(int index);

protected:
    BOOL Flyout(CPoint point, CWnd* parent) override;

private:
    int m_chosen = -1;
    int m_endMask;
    QPointer<OrvexUiGdi::CGridCategoryCtrl> m_grid;
    std::vector<std::unique_ptr<OrvexGDI::CLineStyle>> m_styles;
};
