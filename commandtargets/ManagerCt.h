#pragma once
// CManagerCt: opens the project's managers from the menus. Each dialog does its own work; this target gives it
// the project, the view and their settings, and tells the views what changed when it closes with OK.
#include "commandtargets/BaseCt.h"

class CManagerCt : public CBaseCt {
public:
    static constexpr UINT kSchemeManager = 1573;
    static constexpr UINT kFontSubstitutions = 2014;
    static constexpr UINT kGuidesManager = 2939;
    static constexpr UINT kResourceManager = 2975;
    static constexpr UINT kColourManagement = 1709;
    static constexpr UINT kColourPaletteDesigner = 2919;
    static constexpr UINT kGraphicStyleManager = 2947;
    static constexpr UINT kCreateGraphicStyle = 2942;

    CManagerCt();
    ~CManagerCt() override;

protected:
    void OnSchemeManager() {}
    void OnUpdateSchemeManager(CCmdUI* ui);
    // Edits a copy of the project's font map; OK installs it and lays every text out again with it, marking the
    // project changed without an undo step.
    void OnFontSubstitutions();
    // The guides of the spread in view, relative to the rulers' zero point; OK redraws the view and marks the
    // project changed (it is no undo step).
    void OnGuidesManager();
    // The project's resources, read only.
    void OnResourceManager();
    // The project's colour mode and profiles (one undo step when changed) and the program's monitor and
    // printer profiles.
    void OnColourManagement();
    // Palettes built from colour schemes, starting on the project's palette.
    void OnColourPaletteDesigner();
    // The style folders; when it closes the panes hear that the styles changed.
    void OnGraphicStyleManager();
    // A style of everything the one selected object shows, edited in the style editor and saved in the user's
    // style folder; the panes then hear that the styles changed.
    void OnCreateGraphicStyle();
    void OnUpdateCreateGraphicStyle(CCmdUI* ui);
    void OnUpdateAlwaysOn(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()
};
