#pragma once
// A change of display options handed to every open document and its views. Each slot is empty (no change) or
// carries the setting's value; the redraw and rebuild slots ask for a full redraw and a new render.
#include <optional>

struct CDisplayOptions {
    std::optional<bool> snapping;     // the view sets up snapping again ("Snapping" switch)
    std::optional<bool> rulers;       // rulers shown or hidden, the view laid out again
    std::optional<bool> grid;         // grid shown or hidden
    std::optional<int> undoLevel;     // the document's command stack size
    std::optional<bool> scrollbars;   // scroll bars shown or hidden
    std::optional<bool> guides;       // guides redrawn ("Show Guides" switch)
    std::optional<bool> pageHints;    // page hints redrawn
    std::optional<bool> redraw;       // whole view invalidated
    std::optional<bool> rebuild;      // render results dropped and a new render started
    std::optional<bool> snappingGuides;   // dynamic snapping guides on or off: one showing goes at once

    friend bool operator==(const CDisplayOptions&, const CDisplayOptions&) = default;
};
