// Copying one page's contents onto another: the objects, guides and hints on the page, moved with the page's
// origin, connectors among the copies joined to the copies, and nothing copied for pages that do not exist.
#include "PageModelTestSupport.h"

#include "connectors/ObserverReplaceHint.h"
#include "document/DesignGuideLayer.h"
#include "document/Guides.h"
#include "document/Layer.h"
#include "document/ObjectsByPage.h"
#include "document/Page.h"
#include "document/PageHint.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/WebLayer.h"
#include "objects/Connector.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DPolyCurve.h"

#include <algorithm>
#include <array>

using namespace PageModelTest;

namespace {

constexpr int kPageCopySide = 100000;

O2DPolyCurve RectCurve(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return curves;
}

CPtr<CBaseDo> PageCopyBox(const CRect& r)
{
    return MakePtr<CPolyCurveDo>(RectCurve(r));
}

// A connector with two ends that follows the replace-end event as a real one does; its copies remember where the
// source's ends were.
class CPageCopyConnector : public CPolyCurveDo, public IConnector {
    OC_DECLARE_DYNCREATE()
public:
    CPageCopyConnector() = default;
    CPageCopyConnector(const CRect& r, CBaseDo* a, CBaseDo* b) : CPolyCurveDo(RectCurve(r))
    {
        SetConnection(0, a, 0);
        SetConnection(1, b, 0);
    }

    int GetConnectionCount() const override { return m_count; }
    void SetConnectionCount(int count) override
    {
        for (int end = count; end < m_count; ++end)
            SetConnection(end, nullptr, 0);
        m_count = std::clamp(count, 0, 2);
    }
    CPtr<CBaseDo> GetEndObject(int end) const override { return valid(end) ? m_ends[end].object : nullptr; }
    int GetConnectionId(int end) const override { return valid(end) ? m_ends[end].id : -1; }
    void SetConnection(int end, CBaseDo* object, int connectionId) override
    {
        if (!valid(end))
            return;
        const CPtr<CBaseDo> old = m_ends[end].object;
        m_ends[end] = {CPtr<CBaseDo>(object), connectionId, m_ends[end].link};
        if (old && old.get() != object && !IsAttachedTo(old.get()))
            old->DetachConnector(this);
        if (object)
            object->AttachConnector(this);
    }
    int GetEndLinkNumber(int end) const override { return valid(end) ? m_ends[end].link : -1; }
    void SetEndLinkNumber(int end, int number) override
    {
        if (valid(end))
            m_ends[end].link = number;
    }
    void ClearRouter() override {}

    bool IsAttachedTo(const CBaseDo* object) const override
    {
        return object && (m_ends[0].object.get() == object || m_ends[1].object.get() == object);
    }
    bool AcceptsConnectors() const override { return false; }
    void NotifyConnectors(int code, void* data) override
    {
        CPolyCurveDo::NotifyConnectors(code, data);
        if (code != ConnectorEvent::ReplaceEnd || !data)
            return;
        const auto* hint = static_cast<const CObserverReplaceHint*>(data);
        SetConnection(hint->end, hint->object, GetConnectionId(hint->end));
    }
    void CopyFrom(CBaseDo* other) override
    {
        CPolyCurveDo::CopyFrom(other);
        if (const auto* source = dynamic_cast<const CPageCopyConnector*>(other)) {
            m_ends = source->m_ends;
            m_count = source->m_count;
        }
    }

private:
    struct End {
        CPtr<CBaseDo> object;
        int id = 0;
        int link = -1;
    };
    bool valid(int end) const { return end >= 0 && end < m_count; }

    std::array<End, 2> m_ends;
    int m_count = 2;
};

OC_IMPLEMENT_DYNCREATE(CPageCopyConnector, "CPageCopyConnector")

// Four facing pages of 100 000 square: page 0 alone in spread 0, pages 1 and 2 side by side in spread 1, page 3
// alone in spread 2.
class PageCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kPageCopySide, kPageCopySide));
        model.SetFacingPages(true);
        model.SetPageCount(4);
        doc.InitFromDocModel(model, false);
        ASSERT_EQ(doc.GetSpreadCount(), 3);
        ASSERT_EQ(Spread(1)->GetPageCount(), 2);
    }

    CPtr<CSpread> Spread(int index) const { return doc.GetSpread(index); }
    // Where the page lies in its spread.
    CRect PageRect(int pageId) const { return doc.GetDocModel()->GetPageRect(pageId); }
    CRect On(int pageId, int left, int top, int size) const
    {
        const CPoint corner = PageRect(pageId).TopLeft();
        return {corner.x + left, corner.y + top, corner.x + left + size, corner.y + top + size};
    }

    CVantilDoc doc;
};

TEST_F(PageCopy, ThePagesObjectsGuidesAndHintsAreCopiedMovedAndTheWebLayerIsLeft)
{
    const CPtr<CSpread> spread = Spread(1);
    CLayer& layer = *spread->GetCurrentLayer();
    const CPtr<CBaseDo> onPage = PageCopyBox(On(1, 10000, 20000, 5000));
    onPage->SetNameWithType(QStringLiteral("Title"));
    const CPtr<CBaseDo> onOther = PageCopyBox(On(2, 10000, 20000, 5000));
    layer.AddObject(onPage);
    layer.AddObject(onOther);
    const CPtr<CBaseDo> guideShape = PageCopyBox(On(1, 30000, 30000, 5000));
    spread->GetDesignLayer()->AddObject(guideShape);
    spread->SetWebLayer(MakePtr<CWebLayer>(QStringLiteral("Web")));
    spread->GetWebLayer()->AddObject(PageCopyBox(On(1, 50000, 50000, 5000)));
    spread->GetPage(0)->GetVGuides().Add(PageRect(1).left + 40000);
    spread->GetPage(0)->GetHGuides().Add(60000);
    const long ownGuide = PageRect(2).left + 70000;
    spread->GetPage(1)->GetVGuides().Add(ownGuide);
    CPtr<CPageHint> hint = MakePtr<CPageHint>();
    hint->SetPosition(On(1, 5000, 5000, 0).TopLeft());
    spread->GetPageHints().GetHints().push_back(hint);
    CPtr<CPageHint> otherHint = MakePtr<CPageHint>();
    otherHint->SetPosition(On(2, 5000, 5000, 0).TopLeft());
    spread->GetPageHints().GetHints().push_back(otherHint);

    ObjectsByPage::CopyPageContents(doc, 2, 1);

    const CSize shift = PageRect(2).TopLeft() - PageRect(1).TopLeft();
    ASSERT_EQ(layer.GetObjectCount(), 3) << "only the object on the page is copied";
    const CPtr<CBaseDo> copy = layer.GetObject(2);
    EXPECT_EQ(copy->GetBounds(), On(2, 10000, 20000, 5000));
    EXPECT_EQ(onPage->GetBounds(), On(1, 10000, 20000, 5000)) << "the original stays";
    EXPECT_TRUE(copy->GetName().isEmpty());
    EXPECT_NE(copy->GetID(), CBaseDo::kNoId);
    EXPECT_NE(copy->GetID(), onPage->GetID());
    EXPECT_EQ(copy->GetLayer().get(), &layer);

    ASSERT_EQ(spread->GetDesignLayer()->GetObjectCount(), 2);
    EXPECT_EQ(spread->GetDesignLayer()->GetObject(1)->GetBounds(), On(2, 30000, 30000, 5000));
    EXPECT_EQ(spread->GetWebLayer()->GetObjectCount(), 1) << "web objects are not copied";

    EXPECT_EQ(spread->GetPage(1)->GetVGuides().GetPositions(),
              (std::vector<long>{ownGuide, PageRect(1).left + 40000 + shift.cx}))
        << "the page's own guides stay where they were";
    EXPECT_EQ(spread->GetPage(1)->GetHGuides().GetPositions(), (std::vector<long>{60000 + shift.cy}));

    const auto& hints = spread->GetPageHints().GetHints();
    ASSERT_EQ(hints.size(), 3u);
    EXPECT_NE(hints[2], hint) << "a copy, not the hint itself";
    EXPECT_EQ(hints[2]->GetPosition(), On(2, 5000, 5000, 0).TopLeft());
    EXPECT_EQ(hint->GetPosition(), On(1, 5000, 5000, 0).TopLeft());
}

TEST_F(PageCopy, ALayerMissingInTheTargetSpreadIsMadeThere)
{
    const CPtr<CLayer> extra = MakePtr<CLayer>(QStringLiteral("Photos"));
    Spread(0)->AddLayer(extra, false);
    extra->SetSpread(Spread(0).get());
    extra->AddObject(PageCopyBox(On(0, 10000, 10000, 5000)));

    ObjectsByPage::CopyPageContents(doc, 3, 0);

    const CPtr<CLayer> made = Spread(2)->FindLayerByName(QStringLiteral("Photos"));
    ASSERT_TRUE(made);
    ASSERT_EQ(made->GetObjectCount(), 1);
    EXPECT_EQ(made->GetObject(0)->GetBounds(), On(3, 10000, 10000, 5000));
    EXPECT_EQ(extra->GetObjectCount(), 1);
}

TEST_F(PageCopy, ConnectorsAmongTheCopiesJoinTheCopiesAndTheOriginalsKeepTheirs)
{
    // Copied within the spread onto the same layer, where the originals carry the same pairing numbers.
    const CPtr<CSpread> spread = Spread(1);
    CLayer& layer = *spread->GetCurrentLayer();
    const CPtr<CBaseDo> a = PageCopyBox(On(1, 10000, 10000, 5000));
    const CPtr<CBaseDo> b = PageCopyBox(On(1, 60000, 60000, 5000));
    const CPtr<CBaseDo> elsewhere = PageCopyBox(On(2, 60000, 60000, 5000));
    const CPtr<CBaseDo> joined = MakePtr<CPageCopyConnector>(On(1, 20000, 20000, 30000), a.get(), b.get());
    const CPtr<CBaseDo> outward = MakePtr<CPageCopyConnector>(On(1, 40000, 40000, 10000), a.get(), elsewhere.get());
    for (const CPtr<CBaseDo>& object : {a, b, elsewhere, joined, outward})
        layer.AddObject(object);

    ObjectsByPage::CopyPageContents(doc, 2, 1);

    ASSERT_EQ(layer.GetObjectCount(), 9);
    const CPtr<CBaseDo> aCopy = layer.GetObject(5);
    const CPtr<CBaseDo> bCopy = layer.GetObject(6);
    const IConnector* joinedCopy = AsConnector(layer.GetObject(7).get());
    const IConnector* outwardCopy = AsConnector(layer.GetObject(8).get());
    ASSERT_TRUE(joinedCopy && outwardCopy);
    EXPECT_EQ(aCopy->GetBounds(), On(2, 10000, 10000, 5000));
    EXPECT_EQ(joinedCopy->GetEndObject(0), aCopy);
    EXPECT_EQ(joinedCopy->GetEndObject(1), bCopy);
    EXPECT_EQ(outwardCopy->GetEndObject(0), aCopy);
    EXPECT_EQ(outwardCopy->GetEndObject(1), elsewhere) << "an end outside the page keeps its object";

    const IConnector* original = AsConnector(joined.get());
    EXPECT_EQ(original->GetEndObject(0), a);
    EXPECT_EQ(original->GetEndObject(1), b);
}

TEST_F(PageCopy, PagesTheDocumentDoesNotHaveCopyNothingAndAreReported)
{
    const CPtr<CSpread> spread = Spread(1);
    spread->GetCurrentLayer()->AddObject(PageCopyBox(On(1, 10000, 10000, 5000)));
    spread->GetPage(0)->GetVGuides().Add(PageRect(1).left + 1000);
    struct Case {
        int target, source;
    };
    const Case kCases[] = {{2, -1}, {-1, 1}, {2, 4}, {4, 1}, {1, 1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.source << " onto " << c.target);
        VerifyRecorder checks;
        ObjectsByPage::CopyPageContents(doc, c.target, c.source);
        EXPECT_EQ(checks.Count(), 1);
        EXPECT_EQ(spread->GetCurrentLayer()->GetObjectCount(), 1);
        EXPECT_EQ(spread->GetPage(0)->GetVGuides().GetPositions().size(), 1u);
        EXPECT_TRUE(spread->GetPage(1)->GetVGuides().IsEmpty());
    }
}

} // namespace
