#pragma once
// CExportTarget: where objects write themselves when a drawing is exported as named elements (RenderToAlphaBitmap).
// Only what the objects call so far: groups write their children between a named open and a close.
#include <QString>

class CExportTarget {
public:
    virtual ~CExportTarget() = default;
    // Starts an element that holds the elements written until the matching CloseGroup.
    virtual void OpenGroup(const QString& name) = 0;
    virtual void CloseGroup() = 0;
};
