#pragma once
// The main window's bars and, per bar, which control each command id gets: class, type, button style, place and
// parameter block. A table ends with a row whose command id and class are zero.
#include <QString>

#include <memory>

class CXTPControl;

struct ControlRow {
    const char* className;
    int commandId;
    int type;    // 0: the class's own; 4 split popup, 5 combo-style popup, 7 custom, 9 check box
    int style;   // 0: the bar's; 1 caption, 2 icon, 3 icon and caption
    int x, y, width, height;
    // 1 popup definition, 2 popup columns, 3 the popup keeps its own command and icon, 4 and 5 menu resource
    // and sub-menu, 6 clear user flag 1, 7 a plain button in a menu.
    int params[7];
};

namespace CommandBarRows {

inline constexpr unsigned kStandardBarId = 59392;
inline constexpr unsigned kContextBarId = 59402;
inline constexpr unsigned kStandardCaption = 40001;
inline constexpr unsigned kContextCaption = 40004;
inline constexpr unsigned kDocumentsCaption = 40003;

// The Standard toolbar's buttons in order; 0 marks a group's beginning before the next button.
const int* StandardButtons(int* count);
const ControlRow* StandardRows();
const ControlRow* ContextRows();
const ControlRow* MenuBarRows();

// The first row of the command in a table (null rows: none).
const ControlRow* FindInRows(const ControlRow* rows, int commandId);
// The row of a command: the first in the tool bars' tables (Standard, then Context) for a control on a tool
// bar, in the menu bar's table for one in a menu; null when it has none.
const ControlRow* FindControlRow(int commandId, bool onToolBar);
// The caption of a command's control: the short name of its prompt (after the newline), else the whole prompt;
// empty when it has none.
QString CommandCaption(int commandId);
// The control a row makes, with its command's caption; in a menu a popup marked by parameter 7 is a plain
// button.
std::unique_ptr<CXTPControl> CreateControl(const ControlRow& row, bool onToolBar);

} // namespace CommandBarRows
