#pragma once
// The commands a pen tablet's controls can be given: the express-key table (a command with its label and icon)
// and the touch table (a pair of commands for the two ways a ring or strip turns, with a label). Row 0 of each,
// "Tablet Default" with command -1, leaves the control to the driver.
#include <vector>

struct TabletExpressKeyRow {
    int command;
    int label;          // string id
    const char* icon;   // image name, or null
};

struct TabletTouchRow {
    int firstCommand;    // sent for a negative movement
    int secondCommand;   // sent for a positive one
    int label;           // string id
};

class TabletControlExpressKeyMap {
public:
    TabletControlExpressKeyMap();
    const std::vector<TabletExpressKeyRow>& GetRows() const { return m_rows; }
    // The row of the command; null when no row has it.
    const TabletExpressKeyRow* Find(int command) const;

private:
    std::vector<TabletExpressKeyRow> m_rows;
};

class TabletControlTouchMap {
public:
    TabletControlTouchMap();
    const std::vector<TabletTouchRow>& GetRows() const { return m_rows; }
    // The row either of whose commands is command; null when none.
    const TabletTouchRow* Find(int command) const;

private:
    std::vector<TabletTouchRow> m_rows;
};
