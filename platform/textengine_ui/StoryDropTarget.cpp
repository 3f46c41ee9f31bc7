/*
 * Decides whether dragged data can land in a story, with which effect, and what part of it is
 * passed on. Drag-over checks just the offered formats and the column, then picks an effect from
 * the keys and the drag's origin. A drop copies the acceptable entries into fresh data and gives
 * that copy to the owner, which does the insertion. Whose drag it is rests on one pointer shared
 * by all targets, set while a drag of this program runs.
 */
#include "platform/textengine_ui/StoryDropTarget.h"

#include "platform/textengine/Importer.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"

#include <QMimeData>

namespace OuiLettrix {

namespace {

// Returns a reference to the static pointer, so one function serves for both setting and reading
// it.
const QMimeData*& storyDropOwnDrag()
{
    static const QMimeData* data = nullptr;
    return data;
}

// What another program's drag may bring: the native story and plain text.
bool takenFromElsewhere(const Lettrix::CImportFormat& format)
{
    return dynamic_cast<const Lettrix::CImportFormatPlain*>(&format) ||
           dynamic_cast<const Lettrix::CImportFormatNative*>(&format);
}

} // namespace

std::optional<int> CStoryDropTargetOwner::GetDropTargetLayPos(const Lettrix::CColumn& column,
                                                              const CPoint& point) const
{
    Lettrix::CLayout* layout = column.GetLayout();
    // Device pixels must go back into column space for the hit test; a transform without an
    // inverse gives no position.
    const std::optional<O2DLtGeneral> toColumn = GetLtColumnToDevice(column).GetInverse();
    if (!layout || !toColumn)
        return std::nullopt;
    O2DDblPoint at(point.x, point.y);
    toColumn->ApplyTo(at);
    const std::optional<Lettrix::CHitResult> hit = layout->HitTest(Lettrix::CLayPoint{at.x, at.y});
    // Nothing composed (an empty story): its start is the only place.
    return hit ? hit->index : 0;
}

std::optional<int> CStoryDropTarget::GetPos(const CPoint& point) const
{
    const Lettrix::CColumn* column = GetColumn(point);
    return column ? m_owner.GetDropTargetLayPos(*column, point) : std::nullopt;
}

int CStoryDropTarget::OnDragOver(const QMimeData& data, Lettrix::CRoot& root, UINT keyState, int allowedEffects,
                                 const CPoint& point)
{
    // The column is asked for at each move, so the effect can change as the pointer crosses
    // between columns.
    if (!TakesData(data, root) || !GetColumn(point))
        return kEffectNone;
    return PickDropEffect(keyState, allowedEffects, IsOwnDrag(data));
}

bool CStoryDropTarget::TakesData(const QMimeData& data, Lettrix::CRoot& root)
{
    // Only the forms are looked at while the drag moves; their sizes are checked when the data is taken.
    const bool own = IsOwnDrag(data);
    for (const CPtr<Lettrix::CImportFormat>& format : root.GetImporter().GetFormats()) {
        const bool offered = format && format->IsReadable() && data.hasFormat(format->GetMimeType());
        // Origin matters per format: our own drag passes with any readable form, another's just
        // with those listed above.
        if (offered && (own || takenFromElsewhere(*format)))
            return true;
    }
    return false;
}

int CStoryDropTarget::OnDrop(const QMimeData& data, Lettrix::CRoot& root, int effect, const CPoint& point)
{
    const std::unique_ptr<QMimeData> taken = TakeDropData(data, root);
    if (effect == kEffectNone || !GetColumn(point) || !taken)
        return kEffectNone;
    // The owner sees the filtered copy, not the original data. The copy is destroyed on return, so
    // the owner must not keep a reference to it.
    return m_owner.DoDrop(*taken, effect, point);
}

int CStoryDropTarget::PickDropEffect(UINT keyState, int allowedEffects, bool ownDrag)
{
    // An own drag without Ctrl wants a move (2). If just copy (1) is allowed, 2 & 1 is 0 and the
    // last line yields 1 & 3 & 1 = 1, a copy.
    const int wanted = (keyState & kKeyControl) || !ownDrag ? kEffectCopy : kEffectMove;
    if (allowedEffects & wanted)
        return wanted;
    // A drag that only allows the other effect still drops with it.
    return allowedEffects & (kEffectCopy | kEffectMove) & (wanted == kEffectCopy ? kEffectMove : kEffectCopy);
}

std::unique_ptr<QMimeData> CStoryDropTarget::TakeDropData(const QMimeData& data, Lettrix::CRoot& root)
{
    const bool own = IsOwnDrag(data);
    auto taken = std::make_unique<QMimeData>();
    for (const CPtr<Lettrix::CImportFormat>& format : root.GetImporter().GetFormats()) {
        if (!format || !format->IsReadable())
            continue;
        const QString mime = format->GetMimeType();
        // When two formats share a MIME type, the first one that was taken wins and the later one
        // is skipped.
        if ((!own && !takenFromElsewhere(*format)) || !data.hasFormat(mime) || taken->hasFormat(mime))
            continue;
        const QByteArray bytes = data.data(mime);
        // The limit holds for our own drags as well. An oversized entry is left out while smaller
        // forms of the same text can still be taken.
        if (bytes.size() > Lettrix::kMaxImportBytes)
            continue;
        taken->setData(mime, bytes);
    }
    // Null tells OnDrop that nothing usable was left, so the owner isn't called.
    if (taken->formats().isEmpty())
        return nullptr;
    return taken;
}

void CStoryDropTarget::BeginOwnDrag(const QMimeData* data)
{
    storyDropOwnDrag() = data;
}

bool CStoryDropTarget::IsOwnDrag(const QMimeData& data)
{
    // Compares addresses, not contents. The pointer has to be cleared when the drag ends, or later
    // data created at the same address would pass as our own.
    return storyDropOwnDrag() == &data;
}

} // namespace OuiLettrix
