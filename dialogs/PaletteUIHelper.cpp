/*
 * Runs the swatch edits of a palette through its adaptor, asking the person where an edit needs an
 * answer and changing the palette only once that answer is in hand. The colour selector works on a
 * clone, so Cancel leaves the swatch as it was. Both ways of adding with the selector end in
 * PaletteColourAdd without the dialog, which refuses a colour the palette already holds.
 */
#include "dialogs/PaletteUIHelper.h"

#include "attributes/IFillTable.h"
#include "attributes/LinkedColour.h"
#include "controls/FillTableAdaptor.h"
#include "dialogs/ColourPickerDlg.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/KeyState.h"

#include <memory>

namespace {

constexpr UINT kPaletteDeleteQuestion = 1188;
constexpr UINT kPaletteColourThere = 1246;

// The colour selector on a copy of colour with its name shown; the chosen colour, or null for Cancel.
std::unique_ptr<OrvexGDI::CColour> choosePaletteColour(const OrvexGDI::CColour& colour, const QString& name)
{
    CColourPickerDlg dialog(colour.Clone());
    dialog.m_bShowName = true;
    dialog.m_bShowLinked = dynamic_cast<const CLinkedColour*>(&colour) != nullptr;
    dialog.m_strName = name;
    if (dialog.DoModal() != IDOK || !dialog.GetColour())
        return nullptr;
    // Cloned again because the dialog is gone once this function returns; the caller owns the
    // copy.
    return dialog.GetColour()->Clone();
}

} // namespace

bool PaletteColourDelete(FillTableAdaptor& palette, int index)
{
    if (index < 0 || index >= palette.GetCount())
        return false;
    if (!KeyState::IsDown(VK_CONTROL)) {
        const OrvexGDI::CColour* colour = palette.GetEntryColour(index);
        QString question = LoadResString(kPaletteDeleteQuestion);
        // A swatch without a colour has no colour name to put in the question, so the table's own
        // name for the entry is used.
        question.replace(QStringLiteral("%s"), colour ? colour->GetName() : palette.GetTable()->GetFillName(index));
        if (OCMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
    }
    return palette.RemoveEntry(index);
}

bool PaletteColourEdit(FillTableAdaptor& palette, int index)
{
    const OrvexGDI::CColour* colour = palette.GetEntryColour(index);
    if (!colour)
        return false;
    // A linked colour has no place in a palette; it is edited as the colour it stands for.
    OC_VERIFY(!dynamic_cast<const CLinkedColour*>(colour));
    std::unique_ptr<OrvexGDI::CColour> chosen = choosePaletteColour(*colour, colour->GetName());
    // After Cancel chosen is null and the test stops there, so the entry is not written.
    return chosen && palette.SetEntryColour(index, *chosen);
}

bool PaletteColourAdd(FillTableAdaptor& palette, const OrvexGDI::CColour& colour, bool withDialog)
{
    if (!palette.GetTable())
        return false;
    if (!withDialog) {
        // FindColour gives the place of an equal colour, 0 included, so only a negative result
        // means the colour is new.
        if (palette.FindColour(colour) >= 0) {
            OCMessageBox(LoadResString(kPaletteColourThere), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        return palette.AddColour(colour) >= 0;
    }
    // A refused colour becomes the start of the next round, so the person can adjust it rather
    // than begin again. The loop ends when a colour is added or when Cancel gives null.
    for (std::unique_ptr<OrvexGDI::CColour> picked = choosePaletteColour(colour, colour.GetName()); picked;
         picked = choosePaletteColour(*picked, picked->GetName())) {
        if (PaletteColourAdd(palette, *picked, false))
            return true;
    }
    return false;
}

bool PaletteColourAddFromEntry(FillTableAdaptor& palette, int index)
{
    if (const OrvexGDI::CColour* start = palette.GetEntryColour(index))
        return PaletteColourAdd(palette, *start, true);
    // With no swatch to start from, pure red under its HSL name.
    const OrvexGDI::CRGBColour red(RGB(255, 0, 0));
    // Only the first round passes a name of its own; later rounds use the name of the colour just
    // refused.
    for (std::unique_ptr<OrvexGDI::CColour> picked = choosePaletteColour(red, QStringLiteral("H=0 S=100 L=50")); picked;
         picked = choosePaletteColour(*picked, picked->GetName())) {
        if (PaletteColourAdd(palette, *picked, false))
            return true;
    }
    return false;
}
