#pragma once
// CPlaceableBaseDo: draw objects waiting to be placed. Placing maps the objects' bounds onto the rectangle and
// inserts each of them through the insertion hook the interface installs (one undoable insertion each).
#include "document/Placeable.h"
#include "platform/kernel/Ptr.h"

#include <functional>
#include <vector>

class CVantilDoc;

class CPlaceableBaseDo : public CPlaceable {
public:
    // Inserts one placed object on the view's spread; description names the undo step.
    using InsertHook = std::function<bool(CVantilView* view, const CPtr<CBaseDo>& object, int spreadIndex,
                                          int position, const QString& description)>;

    explicit CPlaceableBaseDo(const CPtr<CBaseDo>& object);
    // clone: each object's clone is placed instead of the object itself.
    CPlaceableBaseDo(const std::vector<CPtr<CBaseDo>>& objects, bool clone);
    ~CPlaceableBaseDo() override;

    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }
    // The one object's bounds, or the union of all the objects' bounds.
    CRect GetBounds() const;

    // Places the objects as one undo step of the document, titled by the text, in place of one "Paste" or
    // "Insert Picture" step an object.
    void SetInsertStep(CVantilDoc* document, const QString& description);

    QString GetDescription() const override;
    bool Place(CVantilView* view, int spreadIndex, const CRect& rect, int position) override;

    static void SetInsertHook(InsertHook hook);

private:
    std::vector<CPtr<CBaseDo>> m_objects;
    CVantilDoc* m_stepDocument = nullptr;
    QString m_stepDescription;
};
