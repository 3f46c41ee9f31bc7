#pragma once
// CCmdObjectInsert: puts new objects into a layer or a container, as paste, drop, import, duplicate and the
// creation tools do. The objects are added before submission; undo takes them out again and redo puts them
// back at the same place.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <vector>

namespace Lettrix {
class CRoot;
}
class CBaseDo;
class CLayer;
class CSelection;
class CSpread;
class CVantilDoc;

class CCmdObjectInsert : public OCCmd {
public:
    // A missing layer becomes the spread's current layer, a missing spread the layer's spread. An index of -1
    // (or one past the end) appends; select announces the objects as a new selection.
    CCmdObjectInsert(CVantilDoc* document, CSpread* spread, CLayer* layer, CBaseDo* container, int index,
                     int select, const QString& description);
    // For Clone: everything but the objects.
    CCmdObjectInsert(const CCmdObjectInsert& other);
    ~CCmdObjectInsert() override;

    // Appends; a web object sends the command to the spread's web layer, a design guide to its design-guide
    // layer.
    void AddObject(const CPtr<CBaseDo>& object);
    void AddObjects(const std::vector<CPtr<CBaseDo>>& objects);

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    // The first performance is a redo.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    // Not supported: a failed check.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    // Inspect
    CLayer* GetLayer() const { return m_layer; }
    CBaseDo* GetContainer() const { return m_container; }
    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    void insertAll();
    void removeAll();
    // Moves the objects' stories into root (null: out of every root).
    void registerStories(Lettrix::CRoot* root);
    int spreadIndex() const;
    void fillSelection(CSelection& selection) const;

    int m_index = -1;
    int m_select = 0;
    CLayer* m_layer = nullptr;
    CBaseDo* m_container = nullptr;
    CVantilDoc* m_document = nullptr;
    CSpread* m_spread = nullptr;
    QString m_description;
    std::vector<CPtr<CBaseDo>> m_objects;
};
