#pragma once
// CClickSelect: how a mouse tool turns a click, a marquee, a lasso and the Tab key into a new selection. Each
// operation edits a copy of the document's selection and hands the whole new selection to the view inside one
// change scope, so that panes, rulers and the overlay follow once per gesture.
#include "platform/win/WinTypes.h"

#include <memory>

class CBaseMt;
class CPoint;
class CSelection;

class CClickSelect {
public:
    CClickSelect() = delete;

    // Click selection at a tile point: Shift toggles, Alt walks down through stacked objects, Ctrl reaches
    // inside groups. True when anything was under the point.
    static bool SelectAtPoint(CBaseMt& tool, UINT flags, const CPoint& point);
    // The tool's drag rectangle: objects inside it (with Ctrl and without Alt also those it touches); Shift
    // toggles them. A marquee too small on screen is a click at its end.
    static void MarqueeSelect(CBaseMt& tool, UINT flags);
    // The tool's lasso: objects inside it (with Ctrl also those it crosses); Shift toggles them. Fewer than
    // three points, or a lasso too small on screen, is a click at its end.
    static void LassoSelect(CBaseMt& tool, UINT flags);
    // Tab: the next object of the layers the user may edit (backwards); inside a container the next sibling.
    static void SelectNextObject(CBaseMt& tool, bool backwards);
    static void SelectNextSibling(CBaseMt& tool, bool backwards);
    // A clone of the selection (every object cloned) for tools that preview a drag; null without one.
    static std::unique_ptr<CSelection> BuildTemporarySelection(CSelection* selection);
};
