/*
 * Switches the HSL fill flag on the selected pictures as an undoable command. Do and undo share
 * one routine, apply, which writes m_value to the pictures and then inverts it for the next call.
 * The pictures are looked up afresh from the selection each time, so the command stores none.
 */
#include "decor/BitmapHslColourCommand.h"

#include "document/Selection.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kPictureRecolourText = 1766;   // "Picture recolour"

std::vector<CNewBitmapDo*> HslTargetPictures(const CSelection& selection)
{
    CSelection::ObjectList objects;
    selection.GetBitmaps(objects, true);
    std::vector<CNewBitmapDo*> pictures;
    for (const CPtr<CBaseDo>& object : objects) {
        // Objects of other classes are skipped. The raw pointers own nothing and must be used
        // while the pictures are still alive.
        if (auto* picture = dynamic_cast<CNewBitmapDo*>(object.get()))
            pictures.push_back(picture);
    }
    return pictures;
}

} // namespace

BitmapHslColourCommand::BitmapHslColourCommand(bool value) : m_value(value) {}

BitmapHslColourCommand::BitmapHslColourCommand(const BitmapHslColourCommand& other)
    : CCmdSelection(other), m_value(other.m_value)
{
}

BitmapHslColourCommand::~BitmapHslColourCommand() = default;

QString BitmapHslColourCommand::GetDescription(int) const
{
    // Loaded on the first call and shared by all instances from then on.
    static const QString text = LoadResString(kPictureRecolourText);
    return text;
}

CPtr<OCCmd> BitmapHslColourCommand::Clone() const { return MakePtr<BitmapHslColourCommand>(*this); }

bool BitmapHslColourCommand::CanApplyTo(const CSelection* selection) const
{
    return selection && !HslTargetPictures(*selection).empty();
}

void BitmapHslColourCommand::InnerDo(CSelection& selection) { apply(selection); }

void BitmapHslColourCommand::InnerUndo(CSelection& selection) { apply(selection); }

bool BitmapHslColourCommand::AllPicturesUseHsl(const CSelection& selection)
{
    for (const CNewBitmapDo* picture : HslTargetPictures(selection)) {
        if (!picture->GetHSLFill())
            return false;
    }
    // A selection without pictures also gives true, while CanApplyTo gives false for it.
    return true;
}

void BitmapHslColourCommand::apply(CSelection& selection)
{
    for (CNewBitmapDo* picture : HslTargetPictures(selection))
        picture->SetHSLFill(m_value);
    // A command made with true writes true on do, false on undo and true on redo, so do and undo
    // must alternate. A copy takes over the value as it stands at that moment.
    m_value = !m_value;
}
