#pragma once
// Dialog templates: dialog N is the Qt Designer file resources/dialogs/N.ui, built into the program as the
// resource ":/mivora/dialogs/N.ui". Controls keep their fixed geometry and carry their ids ("ctrlId"), except
// that a one-line text too wide for its control in the desktop's font widens it (moving what stands to its right,
// and the window, along), and a label's '&' mnemonic takes the control after it as its buddy.
#include "platform/win/WinTypes.h"

#include <QString>

class QDialog;

// The resource path of template id.
QString DialogTemplatePath(UINT id);
// Whether template id is there.
bool DialogTemplateExists(UINT id);
// Builds the controls of template id into window and gives window the template's size and caption; false
// (window untouched) when the template is missing or cannot be read.
bool LoadDialogTemplate(UINT id, QDialog& window);
