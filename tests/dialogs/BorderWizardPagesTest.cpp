/*
 * Runs the border wizard through its real property sheet and checks the record it leaves behind. A
 * page test fills a Wizard's data, then Run builds the sheet and calls back into the test, which
 * presses buttons while DoModal is active. All four pages hold that one record, so what one page
 * writes the next one sees, and its selection and editing flags decide which page opens first and
 * which buttons are offered. Library entries come from a registry file in a temporary directory,
 * and the last test compares drawn previews with a stored picture.
 */
#include "dialogs/BorderWPage.h"
#include "dialogs/BorderWPredefined.h"
#include "dialogs/BorderWStyle.h"
#include "dialogs/BorderWType.h"
#include "dialogs/BorderWizardData.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BorderDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCRegistry.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/OUIWizardPropSheet.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

// The four pages on one record, in the sheet's order, run with user standing in for the person.
struct Wizard {
    BorderWizardData data;
    // Not owned: the LibraryFile it is taken from has to stay alive during Run.
    const OCRegistry* library = nullptr;

    // The modal hook plays the person's part inside DoModal, so user runs while the sheet has an
    // active page. The result is the id of the button that closed the sheet, such as ID_WIZFINISH
    // or IDCANCEL.
    int Run(const std::function<void(OUIWizardPropSheet&)>& user)
    {
        // A border set by the test is kept, which the editing case needs; otherwise a new one is
        // made here, so data.border can be read after a run, even a cancelled one.
        if (!data.border)
            data.border = MakePtr<CBorderDo>();
        OUIWizardPropSheet sheet(QStringLiteral("Border Wizard"));
        CBorderWType type(data);
        CBorderWPage page(data);
        CBorderWPredefined predefined(data, library);
        CBorderWStyle style(data);
        for (OUIWizardPropPage* p : {static_cast<OUIWizardPropPage*>(&type), static_cast<OUIWizardPropPage*>(&page),
                                     static_cast<OUIWizardPropPage*>(&predefined), static_cast<OUIWizardPropPage*>(&style)})
            sheet.AddPage(p);
        // The hook refers to locals of this call, so the previous one has to be put back before
        // Run returns.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(sheet); });
        const int result = sheet.DoModal();
        CDialog::SetModalHook(previous);
        return result;
    }
};

// Gives 0 when no page is active, so a wrong state fails the comparison instead of dereferencing
// null.
UINT ShownPage(const OUIWizardPropSheet& sheet)
{
    return sheet.GetActivePage() ? sheet.GetActivePage()->GetTemplateId() : 0;
}

// Looks on the active page, so call it only once the library page is showing.
QLineEdit* WidthField(OUIWizardPropSheet& sheet)
{
    return qobject_cast<QLineEdit*>(sheet.GetActivePage()->GetDlgItem(CBorderWPredefined::kWidth));
}

// The field's text with its number multiplied: the same unit, another size.
QString Scaled(const QString& shown, double factor)
{
    // Splits the leading number from whatever follows it: "0.5 in" gives "0.5" and " in", and a
    // factor of 2 then makes "1 in". Text that does not start with a number, a minus sign
    // included, comes back unchanged.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^\\s*([0-9.]+)(.*)$")).match(shown);
    if (!match.hasMatch())
        return shown;
    return QString::number(match.captured(1).toDouble() * factor) + match.captured(2);
}

struct LibraryFile {
    // Declared before values, so the registry is destroyed first and its directory removed after
    // it.
    QTemporaryDir dir;
    std::unique_ptr<OCRegistry> values;
    LibraryFile()
    {
        values = std::make_unique<OCRegistry>(dir.filePath(QStringLiteral("install.ini")), false);
        // The fields are corner file, side file, picture size and style, split at commas or, as in
        // alpha below, at semicolons. Zeta precedes alpha both in the order set and in a
        // case-sensitive sort, so only a sort that ignores case puts alpha first.
        values->Set(QStringLiteral("Borders"), QStringLiteral("Zeta"), QStringLiteral("z-corner.svg, z-side.svg, 36000, 1"));
        // Left out by ReadLibrary, having three fields instead of four.
        values->Set(QStringLiteral("Borders"), QStringLiteral("Three Items"), QStringLiteral("a.svg,b.svg,36000"));
        // Left out too, as its size is not a number.
        values->Set(QStringLiteral("Borders"), QStringLiteral("Big"), QStringLiteral("a.svg,b.svg,large,0"));
        values->Set(QStringLiteral("Borders"), QStringLiteral("alpha"), QStringLiteral("a.svg;b.svg;18000;8"));
    }
};

} // namespace

TEST(BorderWizardLibrary, ReadsWellFormedEntriesSortedWithoutCaseAfterNone)
{
    LibraryFile file;
    const std::vector<PredefinedBorder> library = CBorderWPredefined::ReadLibrary(file.values.get());
    ASSERT_EQ(library.size(), 3u);
    EXPECT_EQ(library[0].name, QStringLiteral("None"));
    EXPECT_EQ(library[0].pictureSize, 50);
    EXPECT_TRUE(library[0].cornerFile.isEmpty());
    EXPECT_EQ(library[1].name, QStringLiteral("alpha"));
    EXPECT_EQ(library[1].style, 8);
    EXPECT_EQ(library[1].pictureSize, 18000);
    EXPECT_EQ(library[2].name, QStringLiteral("Zeta"));
    EXPECT_EQ(library[2].cornerFile, QStringLiteral("z-corner.svg"));
    EXPECT_EQ(library[2].sideFile, QStringLiteral("z-side.svg"));
    // None is supplied by ReadLibrary itself, so it is there even without a registry.
    EXPECT_EQ(CBorderWPredefined::ReadLibrary(nullptr).size(), 1u);
}

TEST(BorderWizardPages, WithNothingSelectedTheWizardStartsAtThePlacementAndFinishesOnTheLibrary)
{
    LibraryFile file;
    Wizard wizard;
    wizard.library = file.values.get();
    std::vector<UINT> shown;
    QStringList rows;
    const int result = wizard.Run([&](OUIWizardPropSheet& sheet) {
        shown.push_back(ShownPage(sheet));
        // With no selection the type page is skipped and this page comes first, so there is no
        // Back, and pressing it below returns false.
        EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_NEXT);
        EXPECT_FALSE(sheet.GetActivePage()->GetDlgItem(CBorderWPage::kAroundSelection)->isEnabled());
        EXPECT_FALSE(sheet.PressButton(ID_WIZBACK));
        ASSERT_TRUE(sheet.PressButton(ID_WIZNEXT));
        shown.push_back(ShownPage(sheet));
        // The library ends this path, so Finish takes the place of Next.
        EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_BACK | PSWIZB_FINISH);
        auto* list = qobject_cast<QListWidget*>(sheet.GetActivePage()->GetDlgItem(CBorderWPredefined::kList));
        for (int i = 0; list && i < list->count(); ++i)
            rows << list->item(i)->text();
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_TRUE(sheet.PressButton(ID_WIZFINISH));
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(shown, (std::vector<UINT>{CBorderWPage::IDD, CBorderWPredefined::IDD}));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("None"), QStringLiteral("alpha"), QStringLiteral("Zeta")}));
    EXPECT_EQ(wizard.data.border->GetName(), QStringLiteral("None"));
    // None's picture size of 50 is not taken as the width, which comes out at 36000, half an inch
    // at 72000 units to the inch.
    EXPECT_EQ(wizard.data.border->GetWidth(), 36000);
    EXPECT_EQ(wizard.data.placement, 0);
}

TEST(BorderWizardPages, AWidthOutsideTheRangeIsRefusedAndFinishWaits)
{
    Wizard wizard;
    OCScopedResponder answers({IDOK, IDOK});
    const int result = wizard.Run([&](OUIWizardPropSheet& sheet) {
        ASSERT_TRUE(sheet.PressButton(ID_WIZNEXT));
        QLineEdit* width = WidthField(sheet);
        ASSERT_NE(width, nullptr);
        const QString half = width->text();
        // The field starts at 36000 units, since doubling it below gives 72000, so these factors
        // ask for about 252000 and 3.6, one on each side of the accepted range.
        for (const double factor : {7.0, 0.0001}) {
            SCOPED_TRACE(factor);
            width->setText(Scaled(half, factor));
            // A refused Finish leaves the sheet on the same page, so the next width can be tried
            // in the same run. Each refusal uses up one of the two scripted answers.
            EXPECT_FALSE(sheet.PressButton(ID_WIZFINISH));
            EXPECT_EQ(ShownPage(sheet), CBorderWPredefined::IDD);
        }
        width->setText(Scaled(half, 2.0));
        EXPECT_TRUE(sheet.PressButton(ID_WIZFINISH));
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(answers->Asked().size(), 2u);
    // The width has gone through displayed text and back, hence a tolerance rather than an exact
    // match.
    EXPECT_NEAR(wizard.data.border->GetWidth(), 72000, 10);
}

TEST(BorderWizardPages, EditingASelectedBorderGoesStraightToItsLibraryEntryAndWidth)
{
    LibraryFile file;
    Wizard wizard;
    wizard.library = file.values.get();
    wizard.data.hasSelection = true;
    wizard.data.editing = true;
    wizard.data.border = MakePtr<CBorderDo>();
    wizard.data.border->SetName(QStringLiteral("Zeta"));
    wizard.data.border->SetWidth(54000);
    OCScopedResponder answers({IDOK, IDOK});   // the entry's pictures are not installed
    int row = -1;
    const int result = wizard.Run([&](OUIWizardPropSheet& sheet) {
        EXPECT_EQ(ShownPage(sheet), CBorderWPredefined::IDD);
        EXPECT_EQ(sheet.GetWizardButtons(), PSWIZB_FINISH);
        // Read here because the pages are locals of Run and are gone once it returns.
        row = static_cast<CBorderWPredefined*>(sheet.GetActivePage())->GetSelectedEntry();
        sheet.PressButton(ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(row, 2);
    // The border's own 54000 wins over the entry's 36000, while the style below does come from the
    // entry.
    EXPECT_EQ(wizard.data.border->GetWidth(), 54000);
    EXPECT_EQ(wizard.data.border->GetStyle(), 1);
    EXPECT_FALSE(wizard.data.border->GetCorner(0)) << "a missing picture leaves the border without corners";
    ASSERT_FALSE(answers->Asked().empty());
    EXPECT_TRUE(answers->Asked().front().text.contains(QStringLiteral("could not find any importable objects")));
}

TEST(BorderWizardPages, ABorderFromTheSelectionTakesAnInchSquareCopyAndTheChosenStyle)
{
    CVantilDoc document;
    CPtr<CSpread> spread = MakePtr<CSpread>();
    document.InsertSpread(0, spread);
    spread->SetDocument(&document);
    spread->AttachLayers();
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 144000, 36000));
    const CPtr<CBaseDo> shape = MakePtr<CPolyCurveDo>(curves);
    spread->GetCurrentLayer()->AddObject(shape);
    document.GetSelection()->SetObjects({shape}, 0);

    Wizard wizard;
    wizard.data.hasSelection = true;
    // Has to end at 0: once the border is made from the selection, the placement page disables the
    // choice around the selection.
    wizard.data.placement = 1;
    wizard.data.document = &document;
    std::vector<UINT> shown;
    const int result = wizard.Run([&](OUIWizardPropSheet& sheet) {
        shown.push_back(ShownPage(sheet));
        auto* fromSelection = qobject_cast<QAbstractButton*>(sheet.GetActivePage()->GetDlgItem(5217));
        ASSERT_NE(fromSelection, nullptr);
        fromSelection->setChecked(true);
        ASSERT_TRUE(sheet.PressButton(ID_WIZNEXT));
        shown.push_back(ShownPage(sheet));
        EXPECT_FALSE(sheet.GetActivePage()->GetDlgItem(CBorderWPage::kAroundSelection)->isEnabled());
        ASSERT_TRUE(sheet.PressButton(ID_WIZNEXT));
        shown.push_back(ShownPage(sheet));
        // The fourth button stands for style 9, so a button's offset is not its style number. The
        // click writes to the border at once, before Finish.
        qobject_cast<QAbstractButton*>(sheet.GetActivePage()->GetDlgItem(CBorderWStyle::kFirstStyle + 3))->click();
        EXPECT_EQ(wizard.data.border->GetStyle(), 9);
        // Going back and forward again must not lose the style, which is still 9 after Finish. The
        // last Next is not recorded, so shown ends with the placement page.
        ASSERT_TRUE(sheet.PressButton(ID_WIZBACK));
        shown.push_back(ShownPage(sheet));
        ASSERT_TRUE(sheet.PressButton(ID_WIZNEXT));
        EXPECT_TRUE(sheet.PressButton(ID_WIZFINISH));
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_EQ(shown, (std::vector<UINT>{CBorderWType::IDD, CBorderWPage::IDD, CBorderWStyle::IDD, CBorderWPage::IDD}));
    EXPECT_EQ(wizard.data.design, 1);
    EXPECT_EQ(wizard.data.placement, 0);
    const CPtr<CBorderDo>& border = wizard.data.border;
    EXPECT_EQ(border->GetStyle(), 9);
    EXPECT_EQ(border->GetWidth(), 36000);
    EXPECT_TRUE(border->GetName().isEmpty());
    const CPtr<CBaseDo> corner = border->GetCorner(0);
    ASSERT_TRUE(corner);
    ASSERT_TRUE(corner->AsGroup());
    EXPECT_NE(corner->AsGroup()->GetChild(0), shape) << "the pieces are copies";
    // The shape is 144000 by 36000, yet the corner piece measures an inch each way, centred at
    // 36000, 36000, so it spans about 0 to 72000 on both axes.
    const CRect bounds = corner->GetBounds();
    EXPECT_NEAR(bounds.CenterPoint().x, 36000, 1000);
    EXPECT_NEAR(bounds.CenterPoint().y, 36000, 1000);
    EXPECT_NEAR(bounds.Width(), 72000, 3000);
    EXPECT_NEAR(bounds.Height(), 72000, 3000);
    ASSERT_TRUE(border->GetSide(0));
    EXPECT_NE(border->GetSide(0), corner);
}

TEST(BorderWizardPages, CancelLeavesTheRecordAsItWas)
{
    Wizard wizard;
    const int result = wizard.Run([](OUIWizardPropSheet& sheet) { sheet.PressButton(IDCANCEL); });
    EXPECT_EQ(result, IDCANCEL);
    // Run made this border itself, so what shows that nothing was written is the name, which
    // finishing on the library page would have set to None.
    EXPECT_TRUE(wizard.data.border->GetName().isEmpty());
}

// The Style page's live preview in each of the six styles, from a selection of a filled L-shaped piece (so that
// turns and mirrors show), as one picture of six.
TEST(BorderWizardPages, TheStylePreviewsMatchTheirGolden)
{
    CVantilDoc document;
    CPtr<CSpread> spread = MakePtr<CSpread>();
    document.InsertSpread(0, spread);
    spread->SetDocument(&document);
    spread->AttachLayers();
    O2DPolyCurve curves;
    // The two rectangles meet along y = 18000 and form arms of 72000 and 54000; with unequal arms
    // no turn or mirror looks like another.
    curves.AddRect(CRect(0, 0, 72000, 18000));
    curves.AddRect(CRect(0, 18000, 18000, 54000));
    const CPtr<CBaseDo> shape = MakePtr<CPolyCurveDo>(curves);
    const OrvexGDI::CFillSolid fill(RGB(40, 110, 200), QString());
    shape->SetBrushFill(&fill, false, false);
    spread->GetCurrentLayer()->AddObject(shape);
    document.GetSelection()->SetObjects({shape}, 0);

    Wizard wizard;
    wizard.data.hasSelection = true;
    wizard.data.placement = 1;
    wizard.data.document = &document;
    constexpr int kCell = 120;
    // Six cells side by side, 720 by 120 in all; style button i draws from x = 120 * i, so the
    // last one covers 600 to 720.
    QImage picture(kCell * 6, kCell, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    wizard.Run([&](OUIWizardPropSheet& sheet) {
        qobject_cast<QAbstractButton*>(sheet.GetActivePage()->GetDlgItem(5217))->setChecked(true);
        // A failed ASSERT leaves only this lambda; the code after Run still goes on to compare the
        // picture.
        ASSERT_TRUE(sheet.PressButton(ID_WIZNEXT));
        ASSERT_TRUE(sheet.PressButton(ID_WIZNEXT));
        auto* page = dynamic_cast<CBorderWStyle*>(sheet.GetActivePage());
        ASSERT_NE(page, nullptr);
        // Ends with the lambda, so painting is finished before the picture is turned into a
        // bitmap.
        QPainter painter(&picture);
        for (int i = 0; i < 6; ++i) {
            // The click has to come before the drawing, as it is what switches the preview to this
            // style.
            qobject_cast<QAbstractButton*>(page->GetDlgItem(CBorderWStyle::kFirstStyle + i))->click();
            ASSERT_TRUE(page->GetPreview().GetObject()) << i;
            page->GetPreview().DrawObject(painter, CRect(kCell * i, 0, kCell * (i + 1), kCell));
        }
        sheet.PressButton(IDCANCEL);
    });
    const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(picture);
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/dialogs/border-style-previews.png"), 8);
}
