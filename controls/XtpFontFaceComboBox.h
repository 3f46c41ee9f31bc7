#pragma once
// XtpFontFaceComboBox: the font-face combo of the text bar (command 1576). It lists every installed family by
// name, recently used ones first; the face shown is the highlighted entry's while the list is open, else the one
// selected or typed.
#include "platform/fonts/FontManager.h"
#include "platform/ui/XTPControlComboBox.h"

#include <QString>
#include <QStringList>

class XtpFontFaceComboBox : public CXTPControlComboBox {
public:
    XtpFontFaceComboBox();
    // Makes the bar control factory build the class under its name.
    static void RegisterClass();

    // The families offered: the recent ones (that are still installed) first, then every family.
    static QStringList ListFamilies();
    // Fills the list afresh.
    void Fill();
    // The face the combo stands on (the highlighted one while the list is open); empty for none.
    QString GetSelFont() const;
    // Shows face; an empty face empties the edit part.
    void SelectItem(const QString& face);
};
