#pragma once
// CStudioOptionPage: the Studio page of the Options dialog: whether the studio's tabs size themselves to fit, and
// the order in which the docked panes' tabs collapse when room runs short (the first entry collapses last).
// It changes the main frame's dock farm on OK only.
#include "dialogs/OptionsManagerPage.h"

#include <vector>

namespace OUI::Dock {
class Farm;
class Pane;
} // namespace OUI::Dock

class CStudioOptionPage : public OptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 2706;
    static constexpr int kAutoSizeId = 4446;
    static constexpr int kListId = 4447;
    static constexpr int kMoveUpId = 4448;
    static constexpr int kMoveDownId = 4449;

    CStudioOptionPage(CVantilDoc* document, OptionsManager* dialog);
    void OnOK() override;

    // The panes in the list's order.
    std::vector<OUI::Dock::Pane*> GetListedPanes() const;
    // Moves the selected entry one place up (-1) or down (1).
    void MoveSelected(int step);

protected:
    BOOL OnInitDialog() override;

private:
    void updateButtons();
    OUI::Dock::Farm* m_farm = nullptr;
};
