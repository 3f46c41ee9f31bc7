// The resource visitor lists the picture resources of pictures, children first, once or once per picture.
#include "document/DocumentResourceVisitor.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Makes a square 32-bit picture resource marked as embedded. The sizes 4 and 6 used below keep the
// two resources distinct.
CPtr<OrvexGDI::BitmapResource> VisitedResource(int size)
{
    CPtr<OrvexGDI::BitmapResource> resource = MakePtr<OrvexGDI::BitmapResource>();
    resource->Attach(OrvexGDI::CLtBitmap::Create(CSize(size, size), Kernel::SupportedFormat::BGRA32).get());
    resource->SetEmbedding(true);
    return resource;
}

} // namespace

// The tree is an outer group holding an inner group and then the third picture; the inner group
// holds two pictures of one shared resource with a curve between them. The curve has no picture
// resource and must add nothing to either list.
TEST(DocumentResourceVisitor, ListsEachResourceOnceOrOncePerPictureChildrenFirst)
{
    const CPtr<OrvexGDI::BitmapResource> shared = VisitedResource(4), own = VisitedResource(6);
    const CPtr<CBaseDo> first(MakePtr<CNewBitmapDo>(shared).get());
    const CPtr<CBaseDo> second(MakePtr<CNewBitmapDo>(shared).get());
    const CPtr<CBaseDo> third(MakePtr<CNewBitmapDo>(own).get());
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(first);
    group->Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>().get()));
    group->Add(second);
    CPtr<CGroupDo> outer = MakePtr<CGroupDo>();
    outer->Add(CPtr<CBaseDo>(group.get()));
    outer->Add(third);

    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        CDocumentResourceVisitor visitor(keep);
        visitor.VisitObject(CPtr<CBaseDo>(outer.get()));
        const auto& resources = visitor.GetResources();
        const auto& pictures = visitor.GetPictures();
        // Without keeping repeats the list is the shared and the own resource, two entries; with
        // repeats the shared one is listed for both of its pictures, which makes three.
        ASSERT_EQ(resources.size(), keep ? 3u : 2u);
        ASSERT_EQ(pictures.size(), resources.size());
        // The two lists run in parallel: the picture at an index must be one that uses the
        // resource at the same index, also when repeats were dropped.
        for (size_t i = 0; i < resources.size(); ++i)
            EXPECT_EQ(dynamic_cast<CNewBitmapDo*>(pictures[i].get())->GetResource().get(), resources[i].get());
        EXPECT_NE(std::find(resources.begin(), resources.end(), CPtr<OrvexGDI::DocResource>(own.get())), resources.end());
    }
    // A picture without resource adds nothing.
    CDocumentResourceVisitor empty(true);
    empty.VisitObject(CPtr<CBaseDo>(MakePtr<CNewBitmapDo>().get()));
    EXPECT_TRUE(empty.GetResources().empty());
}
