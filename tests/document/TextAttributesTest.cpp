// Frame settings, text fills and line styles of text, and the program's story factory.
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/Exporter.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Importer.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/StyleSheet.h"
#include "support/QtPrinters.h"
#include "text/StoryFactory.h"
#include "text/TextAttAtts.h"
#include "text/TextFillAtt.h"
#include "text/TextLineStyleAtt.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>

namespace text_attributes_test {

using OrvexGDI::CFillSolid;
using OrvexGDI::CLineStyleSolid;

// A fresh writing node (writesDefaults) and the names of the values it holds.
struct WrittenNode {
    // The session is created in the initialiser list because the body needs it to set the flag and
    // fork the node. The flag is set before anything is written, since it decides whether default
    // values are written too.
    explicit WrittenNode(bool writesDefaults) : session(OCClassPropertySession::Create())
    {
        session->SetWritesDefaults(writesDefaults);
        node = session->GetFork("test", true);
    }
    // The node below is a plain pointer obtained from this session, so the struct holds the
    // session for as long as the node is used.
    CPtr<OCClassPropertySession> session;
    IClassProperty* node;
};

TEST(TextAttAttsTest, PropertiesWriteWhatDiffersAndReadBackEqual)
{
    const CTextAttAtts fresh;
    WrittenNode written(false);
    CTextAttAtts(fresh).GetProperties(written.node);
    CVariant value;
    // Starts at -1 so that the 0 expected below can only come from the node.
    qint32 wrapping = -1;
    ASSERT_TRUE(written.node->GetValue("Wrapping", value) && value.ToInt32(wrapping));
    // "Wrapping" is written even at its default of 0, unlike the eight values checked next.
    EXPECT_EQ(wrapping, 0);
    for (const char* name : {"ScaleWithObject", "OldAlign", "Align", "WrapLeft", "WrapTop", "WrapRight", "WrapBottom",
                             "Measure"})
        EXPECT_FALSE(written.node->GetValue(name, value)) << name;

    // Read into a record holding other values, with missing values reset: every field as written.
    CTextAttAtts back;
    // Each value set here differs from its default, so a field that the read skips would keep the
    // wrong value and be noticed.
    back.scaleWithObject = true;
    back.align = 2;
    back.SetWrapMargins(9);
    back.measure = 77;
    written.session->SetResetsMissing(true);
    ASSERT_TRUE(back.SetProperties(written.node));
    EXPECT_FALSE(back.scaleWithObject);
    EXPECT_EQ(back.align, 0);
    EXPECT_EQ(back.GetWrapping(), 0);
    EXPECT_EQ(back.wrapLeft, 0.0);
    // The default measure is 1, not 0, so a reset restores defaults and does not merely clear the
    // record.
    EXPECT_EQ(back.measure, 1);

    // Without resetting, missing values keep what the record had.
    CTextAttAtts kept;
    kept.measure = 5;
    written.session->SetResetsMissing(false);
    ASSERT_TRUE(kept.SetProperties(written.node));
    // The node holds no "Measure", because it was written from a fresh record, so the 5 set above
    // stays.
    EXPECT_EQ(kept.measure, 5);

    CTextAttAtts every;
    every.align = 3;
    every.wrapTop = 1.5;
    // This session writes defaults as well, which is why "Measure" is found at the end although it
    // was not changed here.
    WrittenNode all(true);
    every.GetProperties(all.node);
    CTextAttAtts again;
    ASSERT_TRUE(again.SetProperties(all.node));
    EXPECT_EQ(again.align, 3);
    EXPECT_EQ(again.wrapTop, 1.5);
    EXPECT_TRUE(all.node->GetValue("Measure", value));
}

TEST(TextAttAttsTest, MergeMarginsAndWrapping)
{
    struct MergeCase {
        int a, b, expected;
    };
    // Differing alignments 0 and 2 merge to the mixed marker, while 2 and 2 stay 2. The measure is
    // not merged: the first record keeps its 33 and ignores the 44.
    for (const MergeCase& c : {MergeCase{0, 2, CTextAttAtts::kMixedAlign}, MergeCase{2, 2, 2}}) {
        CTextAttAtts first;
        first.align = c.a;
        first.measure = 33;
        CTextAttAtts second;
        second.align = c.b;
        second.measure = 44;
        first.MergeFrom(second);
        EXPECT_EQ(first.align, c.expected);
        EXPECT_EQ(first.measure, 33);
    }

    CTextAttAtts margins;
    margins.wrapLeft = 2.5;
    margins.wrapTop = -2.5;
    margins.wrapRight = 0.49;
    margins.wrapBottom = -0.5;
    // Margins round to the nearest integer with halves going away from zero: 2.5 gives 3, -2.5
    // gives -3, 0.49 gives 0 and -0.5 gives -1. Truncation or rounding halves upwards would fail
    // on the negative values.
    EXPECT_EQ(margins.GetWrapMarginsRect(), (RECT{3, -3, 0, -1}));

    CTextAttAtts wrap;
    EXPECT_TRUE(wrap.IsWrapping());
    wrap.SetWrapping(false);
    // The stored number runs opposite to the flag: 0 means the text wraps, 1 means it does not.
    EXPECT_EQ(wrap.GetWrapping(), 1);
    EXPECT_FALSE(wrap.IsWrapping());
}

TEST(TextFillAttTest, EqualityShadeAndPersistence)
{
    const CTextFillAtt red(CFillSolid(RGB(255, 0, 0), QString()));
    // A separate object built from the same colour, so equality and hash must depend on the value
    // and not on identity.
    const CTextFillAtt alsoRed(CFillSolid(RGB(255, 0, 0), QString()));
    const CTextFillAtt blue(CFillSolid(RGB(0, 0, 255), QString()));
    EXPECT_TRUE(red.IsEqual(alsoRed));
    EXPECT_EQ(red.Hash(), alsoRed.Hash());
    EXPECT_FALSE(red.IsEqual(blue));
    EXPECT_EQ(red.GetColour(), RGB(255, 0, 0));
    // Comparing with another attribute type must give false in both directions, not only when the
    // fill is on the left.
    EXPECT_FALSE(red.IsEqual(CTextLineStyleAtt()));
    EXPECT_FALSE(CTextLineStyleAtt().IsEqual(red));

    struct ShadeCase {
        int from, n, expected;
    };
    // The adjustment takes n percent of the distance left to 100. From 0 that is 0 + 50 = 50, from
    // 50 it is 50 + 25 = 75, and 100 has nothing left to gain.
    for (const ShadeCase& c : {ShadeCase{0, 50, 50}, ShadeCase{50, 50, 75}, ShadeCase{100, 50, 100}}) {
        CTextFillAtt shaded;
        shaded.GetFill()->SetShade(c.from);
        shaded.AdjustShade(c.n);
        EXPECT_EQ(shaded.GetFill()->GetShade(), c.expected) << c.from;
    }

    // Written and read back by class; a "Fill" naming a class that is no fill keeps the fill there was.
    WrittenNode written(false);
    CTextFillAtt(blue).GetProperties(written.node);
    CTextFillAtt back;
    ASSERT_TRUE(back.SetProperties(written.node));
    EXPECT_TRUE(back.IsEqual(blue));
    IClassProperty* fill = written.node->GetChild("Fill");
    ASSERT_TRUE(fill);
    // The class name now points to a class that is no fill. The read still reports success, and
    // the green fill set below must survive it.
    fill->PutValue("_class", CVariant(QStringLiteral("CTextAttAtts")));
    CTextFillAtt keeps(CFillSolid(RGB(0, 255, 0), QString()));
    ASSERT_TRUE(keeps.SetProperties(written.node));
    EXPECT_EQ(keeps.GetColour(), RGB(0, 255, 0));
}

TEST(TextLineStyleAttTest, ScalingFollowsTheLineStyle)
{
    // Scaling needs both the flag and a width above zero: the second style has the flag but no
    // width, the third has the width but no flag. An attribute with its default line style does
    // not scale either.
    CLineStyleSolid scaling(1000.0);
    scaling.SetScaleWithObject(true);
    CLineStyleSolid zero(0.0);
    zero.SetScaleWithObject(true);
    CLineStyleSolid fixed(1000.0);
    EXPECT_TRUE(CTextLineStyleAtt(scaling).IsScalable());
    EXPECT_FALSE(CTextLineStyleAtt(zero).IsScalable());
    EXPECT_FALSE(CTextLineStyleAtt(fixed).IsScalable());
    EXPECT_FALSE(CTextLineStyleAtt().IsScalable());

    const CTextLineStyleAtt original(scaling);
    // The result is a new attribute: its width is doubled from 1000 to 2000, while the original,
    // which may be in use elsewhere, keeps 1000.
    const CPtr<Lettrix::CAtt> scaled = original.MakeScaled(2, 2);
    const auto* line = dynamic_cast<const CTextLineStyleAtt*>(scaled.get());
    ASSERT_TRUE(line);
    EXPECT_NE(line, &original);
    EXPECT_DOUBLE_EQ(line->GetLineStyle()->GetWidth(), 2000.0);
    EXPECT_DOUBLE_EQ(original.GetLineStyle()->GetWidth(), 1000.0);
}

TEST(StoryFactoryTest, FormatsAndDefaultFill)
{
    // Declared before the root, which receives its address, so the factory is destroyed after the
    // root.
    CStoryFactory factory;
    Lettrix::CRoot root(&factory, Lettrix::CUnit(72000));
    QStringList importNames;
    for (const auto& format : root.GetImporter().GetFormats())
        importNames << format->GetClipboardName();
    // The order is part of the check. "VantilText" appears here but not among the export formats
    // below, so it can be read but not written.
    EXPECT_EQ(importNames, QStringList({"OrvexLettrixTextVn8", "VantilText", "text/rtf", "text/plain"}));
    // The lookup finds the first format under an application/x- name in lower case, while the bare
    // name "VantilText" finds nothing although that format is in the list.
    EXPECT_TRUE(root.GetImporter().FindFormat(QStringLiteral("application/x-orvexlettrixtextvn8")));
    EXPECT_FALSE(root.GetImporter().FindFormat(QStringLiteral("VantilText")));
    QStringList exportNames;
    for (const auto& format : root.GetExporter().GetFormats())
        exportNames << format->GetClipboardName();
    EXPECT_EQ(exportNames, QStringList({"OrvexLettrixTextVn8", "text/rtf", "text/plain"}));

    EXPECT_TRUE(dynamic_cast<const CTextFillAtt*>(root.GetStyleSheet().GetDefaultGlyphAtts()->Get(Lettrix::GlyphAttFill)));
    const CPtr<Lettrix::CColorAtt> made = factory.NewFillAtt(RGB(1, 2, 3));
    // The factory returns the base colour type, so the cast shows that the object behind it is the
    // program's own text fill.
    ASSERT_TRUE(dynamic_cast<CTextFillAtt*>(made.get()));
    EXPECT_EQ(made->GetColour(), RGB(1, 2, 3));
}

} // namespace text_attributes_test
