#pragma once
// BorderWizardData: what the Border Wizard's pages share while the sheet runs: the choices made so far, what the
// wizard started on, and the border being designed, which the pages edit directly and the command reads after
// Finish.
#include "platform/kernel/Ptr.h"

#include <QString>

class CBorderDo;
class CVantilDoc;

struct BorderWizardData {
    static constexpr int kMinimumWidth = 50;
    static constexpr int kMaximumWidth = 216000;   // 3 inches
    static constexpr int kPreviewSide = 360000;    // the preview's 5-inch square

    int design = 0;         // 0 from the library, 1 made from the current selection
    int placement = 0;      // 0 whole page, 1 around the current selection, 2 custom size and position
    bool hasSelection = false;
    bool editing = false;   // an existing border is being edited
    CVantilDoc* document = nullptr;   // not owned; its selection is the wizard's selection
    QString name;
    QString cornerFile;
    QString sideFile;
    int pictureSize = 0;    // 1/72000 inch
    int style = 0;
    CPtr<CBorderDo> border;

    // The width a width page starts at: the edited border's own, else a quarter inch (half for a whole page).
    int DefaultWidth(int borderWidth) const
    {
        if (editing && placement != 2)
            return borderWidth;
        return placement != 0 ? 18000 : 36000;
    }
};
