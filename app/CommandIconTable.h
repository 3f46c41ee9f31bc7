#pragma once
// The icons of the commands that can stand on a command bar, a menu or a popup: for each command id the icon's file
// below the skin's size folders ("Icons/16x16/", "Icons/18x18/", "Icons/24x24/").
struct CommandIconDef {
    int id;
    const char* file;   // e.g. "Alignment/Top.png"
    int state;          // the image state the icon is registered under
};

const CommandIconDef* GetCommandIconTable();
int GetCommandIconCount();
