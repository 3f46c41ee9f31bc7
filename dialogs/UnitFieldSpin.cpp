/*
 * Attaches a unit field to a dialog's edit and places a spin button flush with its right edge.
 */
#include "dialogs/UnitFieldSpin.h"

#include "controls/EditUnit.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QLineEdit>

void AttachUnitFieldSpin(CDialog& dialog, CEditUnit& field, int id, int unitId)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
    // A field that already has an edit is left alone, so a second call adds no second button.
    if (!edit || field.GetEdit() || !edit->parentWidget())
        return;
    field.Attach(edit);
    field.SetUnit(unitId);
    auto* spin = new OUISpinButtonBuddy(edit->parentWidget());
    spin->setGeometry(edit->x() + edit->width(), edit->y(), spin->sizeHint().width(), edit->height());
    field.AttachSpin(spin);
}
