#pragma once
// One captured drag of a mouse tool: made when the drag starts, fed every move (and every Shift or Ctrl change),
// then finished on the release, when it does the one thing the drag amounts to, or cancelled, when it leaves the
// document and the view as they were. It holds the drag's live state, so that the tool keeps none of it.
#include "platform/win/WinTypes.h"

class CToolDrag {
public:
    CToolDrag() = default;
    virtual ~CToolDrag() = default;
    CToolDrag(const CToolDrag&) = delete;
    CToolDrag& operator=(const CToolDrag&) = delete;

    // The press (flags: MK_SHIFT, MK_CONTROL, the buttons).
    virtual void Start() {}
    virtual void Move(UINT flags) = 0;
    virtual void Finish(UINT flags) = 0;
    virtual void Cancel() {}
};
