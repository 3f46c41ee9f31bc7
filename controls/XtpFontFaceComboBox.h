#pragma once
// XtpFontFaceComboBox: the font-face combo of the text bar (command 1576). It lists the families in three
// groups under headers: the user's favourites, the recently used ones and every font the program can use
// (installed and its own); a group with no family is left out with its header. Each family is shown in its own
// face. The face shown is the highlighted entry's while the list is open, else the one selected or typed. The
// list is filled afresh when fonts are installed or removed.
#include "platform/fonts/FontManager.h"
#include "platform/ui/XTPControlComboBox.h"

#include <QString>
#include <QStringList>

class XtpFontFaceComboBox : public CXTPControlComboBox, public OCFontListener {
public:
    static constexpr int kDropDownWidth = 300;
    static constexpr int kDropDownItemCount = 28;

    XtpFontFaceComboBox();
    ~XtpFontFaceComboBox() override;
    // Makes the bar control factory build the class under its name.
    static void RegisterClass();

    // Every family, the recent ones (that are still installed) first, for font boxes without groups.
    static QStringList ListFamilies();
    // Fills the list afresh, keeping the face shown when it is still listed.
    void Fill();
    // The face the combo stands on (the highlighted one while the list is open); empty for none.
    QString GetSelFont() const;
    // Shows face; an empty face empties the edit part.
    void SelectItem(const QString& face);

    void OnFontListChanged() override { Fill(); }
    // A face near the top of the list opens the list at its top, so the favourites and recent fonts show.
    void OnListShown(QComboBox& combo) override;

private:
    void addGroup(const QStringList& families, unsigned headerId);
};
