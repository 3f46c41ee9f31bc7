#pragma once
// What the studio panes share beyond their base: a strip of button pictures made from the command icons, image
// buttons with their tooltips, and commands sent to the active view, whose command targets carry them out.
#include "platform/win/WinTypes.h"

#include <QImage>
#include <QString>

#include <initializer_list>

class CVantilView;
class DockPaneButton;
class QWidget;

// The 18-pixel command icons (paths below "Icons/18x18/") side by side; a missing one leaves its cell empty.
QImage MakePaneStrip(std::initializer_list<const char*> icons);
// An image button of a pane: id, cell index of the strip, tooltip from the string's last line.
DockPaneButton* MakePaneButton(QWidget* parent, int id, const QImage& strip, int index, UINT tooltipId,
                               int style = 0);
// The short name of a command string: its text after the last line break.
QString PaneTooltip(UINT stringId);
// Sends the command to the view, whose command targets carry it out; false without a view.
bool SendViewCommand(CVantilView* view, UINT command);
