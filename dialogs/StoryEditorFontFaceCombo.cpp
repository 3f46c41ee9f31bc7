/*
 * Fills the face box from the installed families and matches text against them by prefix.
 * SelectFace serves both the window and Enter, and its result decides whether the close-up is
 * sent.
 */
#include "dialogs/StoryEditorFontFaceCombo.h"

#include "platform/fonts/Font.h"
#include "platform/fonts/FontManager.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "text/FontFaceDelta.h"

#include <QLineEdit>
#include <QSignalBlocker>

CStoryEditorFontFaceCombo::CStoryEditorFontFaceCombo(QWidget* parent) : CStoryEditorCombo(parent)
{
    if (QLineEdit* field = lineEdit())
        field->setMaxLength(kMaxFaceLength);
}

void CStoryEditorFontFaceCombo::FillFaces()
{
    const QSignalBlocker blocker(this);
    clear();
    addItems(OCFontManager::instance().GetInstalled().GetFamilies());
    // Filling leaves no family selected, so GetChosenFace returns an empty string until one is
    // picked.
    setCurrentIndex(-1);
}

bool CStoryEditorFontFaceCombo::SelectFace(const QString& face)
{
    if (face.isEmpty())
        return false;
    for (int i = 0; i < count(); ++i) {
        // The first match in list order wins, and selecting it replaces a partly typed name with
        // the full one.
        if (!itemText(i).startsWith(face, Qt::CaseInsensitive))
            continue;
        const QSignalBlocker blocker(this);
        setCurrentIndex(i);
        return true;
    }
    // A face the list does not hold (an alias, a missing font) is still shown, but is not chosen.
    const QSignalBlocker blocker(this);
    // The index goes first: setting it to -1 empties the field, which would wipe the face if done
    // afterwards.
    setCurrentIndex(-1);
    setEditText(face);
    return false;
}

QString CStoryEditorFontFaceCombo::GetChosenFace() const
{
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

CPtr<Lettrix::CGlyphAttsDelta> CStoryEditorFontFaceCombo::MakeFontDelta(const QString& face)
{
    return MakeFontFaceDelta(face);
}

bool CStoryEditorFontFaceCombo::OnEnter() { return SelectFace(currentText().trimmed()); }
