// Objects reach what holds them only through the host and document interfaces of their own floor: an object on
// a host that is no layer (and a document that is no project) gets its lock, stacking order, pages, identifiers
// and container notices from them, and a position record puts it back into its host.
#include "BaseDoTestObjects.h"

#include "objects/AnimationRun.h"
#include "objects/GroupDo.h"
#include "objects/ObjectDocument.h"
#include "objects/ObjectHost.h"
#include "objects/ObjectPosition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Keeps just what the tests look at: the highest identifier and the two lists of notices. The
// other answers are fixed at false, null or no action, apart from the redraw request, which
// reports success.
class CHostTestDocument final : public CObjectDocument {
public:
    // Counts up before returning, so a highest identifier of 41 gives 42 next.
    quint32 NextID() override { return ++maxId; }
    // An object without an identifier counts as 0 and so never raises the maximum; the marker
    // kNoId must not be taken for a real number.
    void RaiseMaxID(quint32 id) override { maxId = std::max(maxId, id == CBaseDo::kNoId ? 0u : id); }
    void RaiseMaxAnimationID(quint32) override {}
    bool IsKeyframeAnimation() const override { return false; }
    CPtr<CAnimationRun> FindAnimationRun(quint32) const override { return nullptr; }
    bool RegisterAnimationRun(const CBaseDo&) override { return false; }
    bool IsOwnerHoldActive() const override { return false; }
    void BeginOwnerHold() override {}
    void EndOwnerHold() override {}
    void NotifyObjectInserted(const CPtr<CBaseDo>& object) override { inserted.push_back(object.get()); }
    void NotifyObjectRemoved(const CPtr<CBaseDo>& object) override { removed.push_back(object.get()); }
    bool IsAuxiliary() const override { return false; }
    bool RedrawSpreadRects(const std::vector<std::pair<const CSpread*, CRect>>&) override { return true; }
    void QueueSubSample(const CPtr<CBaseDo>&, quint8) override {}
    bool IsFileOlderThan(int, int, int, int) override { return false; }
    bool IsConvertedLegacy() const override { return false; }
    bool IsWrittenByConverter() const override { return false; }
    const OrvexGDI::IResManager* GetResManager() const override { return nullptr; }

    quint32 maxId = 0;
    // Plain pointers, compared for identity only; the document does not keep the reported objects
    // alive.
    std::vector<const CBaseDo*> inserted;
    std::vector<const CBaseDo*> removed;
};

// A plain list of objects standing in for a layer.
class CTestObjectHost final : public CObjectHost {
public:
    // A test may still hold an object when the host goes, so each one is unlinked first and none
    // is left pointing at a destroyed host.
    ~CTestObjectHost() override
    {
        for (const CPtr<CBaseDo>& object : objects)
            object->SetOwners(nullptr, nullptr);
    }

    // Layer, spread and project document are all null, so an object that still went through one of
    // them would get no answer. What it learns has to come from the host interface.
    CLayer* GetHostLayer() const override { return nullptr; }
    CSpread* GetSpread() const override { return nullptr; }
    CVantilDoc* GetDocument() const override { return nullptr; }
    CObjectDocument* GetObjectDocument() const override { return document; }
    bool IsLocked() const override { return locked; }
    int GetObjectCount() const override { return static_cast<int>(objects.size()); }
    CPtr<CBaseDo> GetObject(int index) const override
    {
        // An index outside the list, such as -1 or the count itself, gives null instead of reading
        // past the end.
        return index >= 0 && index < GetObjectCount() ? objects[static_cast<size_t>(index)] : nullptr;
    }
    void RenumberObjects(int start) override
    {
        // A negative start is raised to 0, and a start at or beyond the count changes nothing.
        for (int i = std::max(start, 0); i < GetObjectCount(); ++i)
            objects[static_cast<size_t>(i)]->SetCachedZOrder(i);
    }
    void AddObject(const CPtr<CBaseDo>& object) override { InsertObject(object, GetObjectCount(), false); }
    void InsertObject(const CPtr<CBaseDo>& object, int index, bool) override
    {
        // The index must lie between 0 and the count, where the count itself appends. The parent
        // link is null because the object sits directly in the host and not in a container.
        objects.insert(objects.begin() + index, object);
        object->SetOwners(this, nullptr);
    }
    void ReattachObjects() override
    {
        for (const CPtr<CBaseDo>& object : objects)
            object->SetOwners(this, nullptr);
    }
    std::vector<CRect> GetSpreadPageRects() const override { return pages; }
    CRect GetSpreadPagesRect() const override { return pages.empty() ? CRect() : pages.front(); }

    std::vector<CPtr<CBaseDo>> objects;
    std::vector<CRect> pages;
    bool locked = false;
    // Not owned. The document has to outlive the host, which the identifier test ensures by
    // declaring it first.
    CObjectDocument* document = nullptr;
};

CPtr<CBaseDo> HostTestBox(int x) { return MakePtr<CTestRectDo>(CRect(x, 0, x + 3000, 3000)); }

TEST(ObjectHostTest, LockAndStackingOrderComeFromTheHost)
{
    const auto host = MakePtr<CTestObjectHost>();
    const CPtr<CBaseDo> a = HostTestBox(0);
    const CPtr<CBaseDo> b = HostTestBox(5000);
    host->AddObject(a);
    host->AddObject(b);

    EXPECT_EQ(a->GetHost(), host.get());
    EXPECT_EQ(a->GetLayerLink(), nullptr);
    // InsertObject stores no order number itself, so the 1 has to come from the object's position
    // in the host's list.
    EXPECT_EQ(b->GetZOrder(), 1);
    EXPECT_TRUE(b->IsHitTestable(false));
    // The field is changed without telling any object, so the lock must be asked of the host and
    // not remembered from the time of adding.
    host->locked = true;
    EXPECT_TRUE(b->IsOnLockedLayer());
    EXPECT_FALSE(b->IsHitTestable(false));
}

TEST(ObjectHostTest, BestPageIsTheHostPageTheObjectCoversMost)
{
    const auto host = MakePtr<CTestObjectHost>();
    const CPtr<CBaseDo> object = HostTestBox(0);
    host->AddObject(object);
    // Without pages there is no best page, and the result is empty.
    EXPECT_FALSE(object->FindBestPage());

    // The box spans 0 to 3000 on both axes. It covers 1000 x 1000 of the first page, 2000 x 3000
    // of the second and nothing of the third, so index 1 wins. Taking the first page that is
    // touched would give 0.
    host->pages = {CRect(-10000, -10000, 1000, 1000), CRect(1000, 0, 10000, 10000), CRect(20000, 0, 30000, 10000)};
    EXPECT_EQ(object->FindBestPage(), 1);
}

TEST(ObjectHostTest, PositionRecordPutsTheObjectBackIntoItsHostAtItsIndex)
{
    const auto host = MakePtr<CTestObjectHost>();
    for (int x : {0, 5000, 10000})
        host->AddObject(HostTestBox(x));
    // This pointer keeps the object alive once it has been erased from the host's list.
    const CPtr<CBaseDo> middle = host->objects[1];
    // The record is made while the object is still in place, since that is when its host and index
    // can be read.
    const CPtr<CObjectPosition> record = MakePtr<CObjectPosition>(middle);
    EXPECT_EQ(record->GetIndex(), 1);

    host->objects.erase(host->objects.begin() + 1);
    // The object's own link is cleared as well, so Restore has to find the host through the
    // record.
    middle->SetOwners(nullptr, nullptr);
    record->Restore(false);

    ASSERT_EQ(host->GetObjectCount(), 3);
    // The object must return between its two neighbours; appending it would also give a count of 3
    // but put it at index 2.
    EXPECT_EQ(host->objects[1], middle);
    EXPECT_EQ(middle->GetHost(), host.get());
}

TEST(ObjectHostTest, ObjectsAskTheHostsDocumentForIdentifiersAndTellItOfChildren)
{
    CHostTestDocument document;
    const auto host = MakePtr<CTestObjectHost>();
    // Set before anything is added, so that the object's identifier can reach the document as it
    // joins the host.
    host->document = &document;
    const CPtr<CBaseDo> object = HostTestBox(0);
    object->SetID(41);
    host->AddObject(object);
    // Adding the object raised the maximum from 0 to its own 41, which keeps new identifiers clear
    // of it. The ghost then receives 42.
    EXPECT_EQ(document.maxId, 41u);
    const CPtr<CBaseDo> ghost = object->CloneAsGhost();
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->GetID(), 42u);

    const auto group = MakePtr<CGroupDo>();
    // The group joins the host before it gets a child; through that link the child's insertion
    // reaches the document.
    host->AddObject(group);
    const CPtr<CBaseDo> child = HostTestBox(5000);
    group->InsertAt(child, 0, true);
    EXPECT_EQ(child->GetHost(), host.get());
    // The list holds the child alone: the test host sends no notices for objects added to it
    // directly, so the notice comes from the group.
    EXPECT_EQ(document.inserted, std::vector<const CBaseDo*>{child.get()});
    group->RemoveAt(0);
    EXPECT_EQ(document.removed, std::vector<const CBaseDo*>{child.get()});
}

} // namespace
