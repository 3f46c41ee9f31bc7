#pragma once
// What the shape popups of the main window's bars hold: the quick-shape type of each entry, in the popup's order
// (a popup's first entry is the shape its button shows). The application's bar definitions answer; without a
// main window nothing is known.
#include "platform/win/WinTypes.h"

#include <QStringList>

#include <functional>
#include <optional>

class IShapeFlyouts {
public:
    // The shape type of the popup's entry at index; none for an entry that is no shape or out of range.
    virtual std::optional<int> GetFlyoutShape(UINT popupId, int index) const = 0;
    // The popup's number of entries; -1 when there is no such popup.
    virtual int GetFlyoutEntryCount(UINT popupId) const = 0;
    // Appends the display names of the popup's shape entries, in popup order; entries that are no shape are
    // skipped, and a popup that does not exist leaves the list as it was.
    virtual void GetFlyoutShapeNames(UINT popupId, QStringList& names) const = 0;

protected:
    ~IShapeFlyouts() = default;
};

namespace ShapeFlyouts {

using Source = std::function<const IShapeFlyouts*()>;
// Puts in where the bars are found (the application does, as it loads).
void SetSource(Source source);
// The bars' shape popups; null while there are none.
const IShapeFlyouts* Get();

} // namespace ShapeFlyouts
