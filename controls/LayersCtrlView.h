#pragma once
// What the layers control asks of the drawing view it works with: the spread it shows, the group isolated in
// solo mode, a tool switch, a zoom onto a selection and
// a guide tool's one-shot request. The view implements it.
#include "platform/kernel/Ptr.h"

#include <QString>

class CNodeScope;
class CSelection;
class CSpread;

class ILayersCtrlView {
public:
    // Null when the index is out of range.
    virtual CPtr<CSpread> GetCurrentSpread() const = 0;
    // The innermost isolated group's scope; null outside solo mode.
    virtual CNodeScope* GetSoloScope() const = 0;
    virtual bool SetMouseToolByClass(const QString& className, bool remember) = 0;
    // Null: the document's selection; nothing for an empty one.
    virtual void ZoomToSelection(CSelection* selection) = 0;
    // Whether a guide tool asked that the layer of the guide selected next be shown; asking clears the request.
    virtual bool TakeLayersPaneUpdate() = 0;

protected:
    ~ILayersCtrlView() = default;
};
