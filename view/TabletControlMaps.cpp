/*
 * Builds the two fixed command tables and looks rows up in them by command id. The constructors
 * fill the rows and nothing here changes them afterwards, so a row's place in the list is also its
 * place in GetRows. Both lookups walk the rows from the front and hand back a pointer into the
 * object's own vector.
 */
#include "view/TabletControlMaps.h"

#include <algorithm>

// A command has one row here, so Find can stop at its first match; a second row for the same
// command would never be found. The icon may be null, as in row 0.
TabletControlExpressKeyMap::TabletControlExpressKeyMap()
    : m_rows{
        {-1, 33588, nullptr},
        {32786, 33593, "Tablet/Select.png"},
        {1362, 33595, "Tablet/Pencil.png"},
        {1749, 33596, "Tablet/Paintbrush.png"},
        {1364, 33597, "Tablet/Pen.png"},
        {2403, 33598, "Tablet/Freeform.png"},
        {2402, 33642, "Tablet/Erase.png"},
        {2829, 33643, "Tablet/Knife.png"},
        {32801, 33599, "Tablet/Quickshape.png"},
        {2537, 33638, "Tablet/Text.png"},
        {32978, 33619, "Tablet/Insert Picture.png"},
        {33535, 33608, "Tablet/Colour Picker.png"},
        {1080, 33614, "Tablet/Fill.png"},
        {1081, 33639, "Tablet/Transparency.png"},
        {1485, 33632, "Tablet/Shadow.png"},
        {33464, 33610, "Tablet/Crop.png"},
        {1548, 33629, "Tablet/Roughen.png"},
        {1549, 33618, "Tablet/Filter Effects.png"},
        {1313, 33600, "Tablet/Pan.png"},
        {32787, 33644, "Tablet/Zoom.png"},
        {2360, 33603, "Tablet/Rotate Canvas.png"},
        {57635, 33611, "Tablet/Cut.png"},
        {57634, 33609, "Tablet/Copy.png"},
        {57637, 33623, "Tablet/Paste.png"},
        {33148, 33617, "Tablet/Format Painter.png"},
        {57643, 33635, "Tablet/Undo.png"},
        {57644, 33627, "Tablet/Redo.png"},
        {57600, 33621, "Tablet/New.png"},
        {57601, 33622, "Tablet/Open.png"},
        {57603, 33630, "Tablet/Save.png"},
        {57607, 33626, "Tablet/Print.png"},
        {2703, 33633, "Tablet/Share.png"},
        {2854, 33625, "Tablet/Pressure Studio.png"},
        {32349, 33636, "Tablet/Zoom In.png"},
        {32356, 33637, "Tablet/Zoom Out.png"},
        {32793, 33607, "Tablet/Bring To Front.png"},
        {32794, 33631, "Tablet/Send To Back.png"},
        {32835, 33615, "Tablet/Flip Horizontal.png"},
        {32836, 33616, "Tablet/Flip Vertical.png"},
        {32814, 33628, "Tablet/Rotate Anticlockwise.png"},
        {2920, 33646, "Tablet/Snapping.png"},
      }
{
}

// The pointer lives no longer than this map object, so a caller with a temporary table must copy
// what it needs first. Find(-1) gives row 0, not null.
const TabletExpressKeyRow* TabletControlExpressKeyMap::Find(int command) const
{
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [command](const auto& r) { return r.command == command; });
    return row == m_rows.end() ? nullptr : &*row;
}

// The order within a pair sets the direction: the first command runs for a negative movement, the
// second for a positive one. Swapping 32349 and 32356 would make the same turn zoom the other way.
TabletControlTouchMap::TabletControlTouchMap()
    : m_rows{
        {-1, -1, 33588},
        {32349, 32356, 33601},   // zoom in, zoom out
        {33650, 33651, 33647},   // brush flow up, down by 5
        {33562, 33561, 33602},   // line width up, down
        {33559, 33560, 33603},   // the view turned back, on by 15 degrees
      }
{
}

const TabletTouchRow* TabletControlTouchMap::Find(int command) const
{
    // Either half of a pair leads to the same row: 32349 and 32356 both give the zoom row with
    // label 33601.
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [command](const auto& r) {
        return r.firstCommand == command || r.secondCommand == command;
    });
    return row == m_rows.end() ? nullptr : &*row;
}
