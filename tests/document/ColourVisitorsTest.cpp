// Colour-scheme conversion: linked colours of objects from another document join the receiving palette once each,
// in the order met, and the document hears of it once.
#include "document/ColourVisitors.h"
#include "attributes/FillTable.h"
#include "attributes/LinkedColour.h"
#include "document/BroadcastCodes.h"
#include "document/DocListener.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "support/VerifyRecorder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using OrvexGDI::CFillSolid;
using OrvexGDI::CRGBColour;

// Keeps just the two palette codes, so any other broadcast the document sends while this view is
// attached cannot upset the exact comparison of codes.
class CSchemeHintRecorder : public IDocListener {
public:
    int OnDocUpdate(CVantilDoc*, int code, OCObject*) override
    {
        if (code == Broadcast::PaletteChanged || code == Broadcast::ColoursChanged)
            codes.push_back(code);
        return 0;
    }
    std::vector<int> codes;
};

// Names are built from the colour's number, so two calls with the same colour agree on the link
// name. RGB(17, 34, 51) is 3351057 and gives "Brand 3351057" as brush and as pen alike, while the
// inner colour is "Brush 3351057" in one and "Pen 3351057" in the other.
CPtr<CBaseDo> ShapeWithLinkedColours(COLORREF brush, COLORREF pen)
{
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>();
    const CRGBColour brushColour(brush, QStringLiteral("Brush %1").arg(brush));
    const CRGBColour penColour(pen, QStringLiteral("Pen %1").arg(pen));
    const CFillSolid brushFill(CLinkedColour(&brushColour, QStringLiteral("Brand %1").arg(brush), 0));
    const CFillSolid penFill(CLinkedColour(&penColour, QStringLiteral("Brand %1").arg(pen), 0));
    shape->SetBrushFill(&brushFill, false, true);
    shape->SetPenFill(&penFill);
    return CPtr<CBaseDo>(shape.get());
}

} // namespace

TEST(ConvertColourSchemes, MissingLinkedColoursAreAddedOnceInTheOrderMetAndTheDocumentHearsOnce)
{
    CVantilDoc doc;
    CFillTableBase* palette = doc.GetFillTable();
    ASSERT_TRUE(palette);
    // A new document may already have fills in its palette, so counts and positions are taken
    // relative to this one.
    const int before = palette->GetCount();
    CSchemeHintRecorder recorder;
    doc.AddView(&recorder);
    const COLORREF first = RGB(17, 34, 51), second = RGB(201, 13, 77);
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(ShapeWithLinkedColours(first, second));
    // The second shape swaps the two colours: four links are met but only two are distinct, hence
    // the growth by two.
    group->Add(ShapeWithLinkedColours(second, first));
    {
        // The inner scope matters: the broadcasts leave when the visitor is destroyed, so the
        // codes must be empty inside it and are compared after it.
        CVConvertColourSchemes visitor(&doc);
        visitor.VisitObject(CPtr<CBaseDo>(group.get()));
        EXPECT_TRUE(visitor.HasChanged());
        EXPECT_TRUE(recorder.codes.empty()) << "the document hears only when the visitor goes";
    }
    ASSERT_EQ(palette->GetCount(), before + 2);
    const auto* added = dynamic_cast<const CFillSolid*>(palette->GetFill(before));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->GetColour().GetRGB(), first);
    EXPECT_EQ(dynamic_cast<const CFillSolid*>(palette->GetFill(before + 1))->GetColour().GetRGB(), second);
    EXPECT_EQ(recorder.codes, std::vector<int>({Broadcast::PaletteChanged, Broadcast::ColoursChanged}));

    // A second paste of the same colours finds them and tells nothing.
    recorder.codes.clear();
    {
        CVConvertColourSchemes visitor(&doc);
        visitor.VisitObject(ShapeWithLinkedColours(second, first));
        EXPECT_FALSE(visitor.HasChanged());
    }
    EXPECT_EQ(palette->GetCount(), before + 2);
    EXPECT_TRUE(recorder.codes.empty());
    // The recorder is declared after the document and so destroyed before it; it is taken off
    // while both still exist.
    doc.RemoveView(&recorder);
}

TEST(ConvertColourSchemes, PlainColoursAreLeftAloneAndNoDocumentIsAFailedCheck)
{
    CVantilDoc doc;
    const int before = doc.GetFillTable()->GetCount();
    CPtr<CPolyCurveDo> shape = MakePtr<CPolyCurveDo>();
    // A name without a link is not enough to bring a colour into the palette.
    const CFillSolid plain(RGB(3, 2, 1), QStringLiteral("plain"));
    shape->SetBrushFill(&plain, false, true);
    {
        CVConvertColourSchemes visitor(&doc);
        visitor.VisitObject(CPtr<CBaseDo>(shape.get()));
        EXPECT_FALSE(visitor.HasChanged());
    }
    EXPECT_EQ(doc.GetFillTable()->GetCount(), before);
    // Must exist before the failing call in order to count it. A visitor without a document
    // answers a linked colour with a negative result and exactly one failed check.
    VerifyRecorder checks;
    CVConvertColourSchemes orphan(nullptr);
    CLinkedColour linked;
    EXPECT_LT(orphan.VisitLinkedColour(linked), 0);
    EXPECT_EQ(checks.Count(), 1);
}
