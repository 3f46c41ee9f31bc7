// The PDF settings sheet: page lists read and written, the settings shown, and a refused value that changes
// nothing.
#include "dialogs/PublishPdfSheet.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/PDFSettings.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct PdfPageListCase {
    const char* text;
    int pageCount;
    // Empty when the text must be refused as a whole; no part of a bad list is kept.
    std::optional<std::vector<int>> pages;
};

// Pages count from 1 and keep the order typed, so " 4 ,2-3" gives 4, 2, 3. A page named twice
// counts once: in "1-3,2" the 2 adds nothing. The last number is too large for a 32-bit int and
// must be refused, not wrapped into range.
const PdfPageListCase kPdfPageListCases[] = {
    {"1-3, 6", 6, std::vector<int>{1, 2, 3, 6}},
    {" 4 ,2-3", 4, std::vector<int>{4, 2, 3}},
    {"2-2", 3, std::vector<int>{2}},
    {"1-3,2", 3, std::vector<int>{1, 2, 3}},
    {"3-1", 3, std::nullopt},
    {"0", 3, std::nullopt},
    {"4", 3, std::nullopt},
    {"1-", 3, std::nullopt},
    {"1,,2", 3, std::nullopt},
    {"-2", 3, std::nullopt},
    {"two", 3, std::nullopt},
    {"99999999999", 3, std::nullopt},
};

// While it lives, every dialog is handled by the given function.
class PdfSheetHook {
public:
    // Setting a hook returns the one before it, which the destructor puts back, even when a failed
    // ASSERT leaves the test early.
    explicit PdfSheetHook(CDialog::ModalHook hook) : m_previous(CDialog::SetModalHook(std::move(hook))) {}
    ~PdfSheetHook() { CDialog::SetModalHook(std::move(m_previous)); }

private:
    CDialog::ModalHook m_previous;
};

} // namespace

TEST(PublishPdfSheet, PageListsAreReadAsWrittenAndRefusedOutsideTheDocument)
{
    for (const PdfPageListCase& c : kPdfPageListCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CPublishPdfSheet::ParsePageList(QString::fromLatin1(c.text), c.pageCount), c.pages);
    }
    // Neighbouring pages join into a range, even just two of them (8-9), while a lone page stays a
    // single number.
    EXPECT_EQ(CPublishPdfSheet::FormatPageList({1, 2, 3, 6, 8, 9}), QStringLiteral("1-3, 6, 8-9"));
    EXPECT_EQ(CPublishPdfSheet::FormatPageList({}), QString());
}

TEST(PublishPdfSheet, ShowsTheSettingsAndStoresWhatOkAccepts)
{
    OrvexGDI::PDFSettings settings;
    // Page 2 is also the current page given to the sheet below, so the list {2} must appear as the
    // current-page choice.
    settings.pages = {2};
    settings.resolution = 300;
    settings.notes = true;
    settings.openAfter = false;
    const PdfSheetHook hook([](CDialog& dialog) {
        EXPECT_EQ(dialog.IsDlgButtonChecked(CPublishPdfSheet::kCurrentPageId), 1u);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CPublishPdfSheet::kAllPagesId), 0u);
        EXPECT_EQ(dialog.GetDlgItemText(CPublishPdfSheet::kResolutionId), QStringLiteral("300"));
        EXPECT_EQ(dialog.IsDlgButtonChecked(CPublishPdfSheet::kNotesId), 1u);
        // Both buttons are set explicitly, so the test does not lean on the group clearing the old
        // choice by itself.
        dialog.CheckDlgButton(CPublishPdfSheet::kCurrentPageId, 0);
        dialog.CheckDlgButton(CPublishPdfSheet::kPageListId, 1);
        dialog.SetDlgItemText(CPublishPdfSheet::kPageListTextId, QStringLiteral("3, 1-2"));
        dialog.SetDlgItemText(CPublishPdfSheet::kResolutionId, QStringLiteral("150"));
        dialog.CheckDlgButton(CPublishPdfSheet::kNotesId, 0);
        dialog.CheckDlgButton(CPublishPdfSheet::kOpenAfterId, 1);
        dialog.OnOK();
    });
    CPublishPdfSheet sheet(settings, 4, 2);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // The typed order survives: "3, 1-2" is stored as 3, 1, 2 and not sorted.
    EXPECT_EQ(settings.pages, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(settings.resolution, 150);
    EXPECT_FALSE(settings.notes);
    EXPECT_TRUE(settings.openAfter);
}

TEST(PublishPdfSheet, ARefusedValueKeepsTheSheetOpenAndTheSettingsAsTheyWere)
{
    struct Case {
        const char* name;
        const char* pages;
        const char* resolution;
    };
    const Case kCases[] = {
        {"resolution too high", "1", "9600"},
        {"resolution no number", "1", "fine"},
        {"page beyond the document", "1-5", "300"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Fresh settings for each case, so a value wrongly stored by one cannot hide in the next.
        OrvexGDI::PDFSettings settings;
        settings.resolution = 300;
        settings.textAsCurves = false;
        const PdfSheetHook hook([&](CDialog& dialog) {
            dialog.CheckDlgButton(CPublishPdfSheet::kAllPagesId, 0);
            dialog.CheckDlgButton(CPublishPdfSheet::kPageListId, 1);
            dialog.SetDlgItemText(CPublishPdfSheet::kPageListTextId, QString::fromLatin1(c.pages));
            dialog.SetDlgItemText(CPublishPdfSheet::kResolutionId, QString::fromLatin1(c.resolution));
            // A valid change beside the refused one: that it is not stored either shows that OK
            // takes all values or none.
            dialog.CheckDlgButton(CPublishPdfSheet::kTextAsCurvesId, 1);
            dialog.OnOK();
            // The refused OK leaves the sheet open, so the hook has to end it; had OK been
            // accepted, DoModal would not answer IDCANCEL.
            dialog.OnCancel();
        });
        // Answers the message about the refused value and counts it; made anew for each case, so
        // the count starts from zero.
        const OCScopedResponder responder({IDOK});
        CPublishPdfSheet sheet(settings, 3, 1);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(responder->Asked().size(), 1u) << "the user is told why";
        EXPECT_TRUE(settings.pages.empty());
        EXPECT_EQ(settings.resolution, 300);
        EXPECT_FALSE(settings.textAsCurves);
    }
}
