#pragma once
// What the studio panes share beyond their base: their strips of button pictures, image buttons with their
// tooltips, and commands sent to the active view, whose command targets carry them out.
#include "platform/win/WinTypes.h"

#include <QImage>
#include <QString>


class CVantilView;
class DockPaneButton;
class QWidget;

// A pane's strip of 18-pixel button pictures from the skin ("Buttons/Panes/<name>.png"); a null image without it.
QImage LoadPaneStrip(const char* name);
// An image button of a pane: id, cell index of the strip, tooltip from the string's last line.
DockPaneButton* MakePaneButton(QWidget* parent, int id, const QImage& strip, int index, UINT tooltipId,
                               int style = 0);
// The short name of a command string: its text after the last line break.
QString PaneTooltip(UINT stringId);
// Sends the command to the view, whose command targets carry it out; false without a view.
bool SendViewCommand(CVantilView* view, UINT command);
