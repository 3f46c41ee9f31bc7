// The convert-to-picture dialog: width, height and resolution follow each other through the selection's size;
// OK writes the options; a zero size is refused.
#include "dialogs/ConvertToBitmapDlg.h"

#include "exchange/ExportOptions.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/InchUnits.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>

namespace converttobitmap_test {

// Document units in an inch. Pixels are the length divided by this, times the resolution.
constexpr int kInch = 72000;
using Format = Kernel::SupportedFormat;

class ConvertToBitmap : public InchUnitsFixture {
protected:
    // The caller owns the dialog, so its members can be checked before and after the run as well
    // as inside the script.
    int run(CConvertToBitmapDlg& dialog, const std::function<void(CConvertToBitmapDlg&)>& user)
    {
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(dialog); });
        const int result = dialog.DoModal();
        CDialog::SetModalHook(previous);
        return result;
    }
    // Puts the text into the field; the tests then call the matching change handler themselves.
    static void type(CDialog& dialog, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
    }
    // Trimmed, so that padding around a displayed number does not matter.
    static QString shown(CDialog& dialog, int id) { return dialog.GetDlgItemText(id).trimmed(); }
};

TEST_F(ConvertToBitmap, WidthHeightAndResolutionFollowEachOther)
{
    ExportOptions options;
    options.dpi = 96;
    options.pixelFormat = Format::BGR24;
    // The selection is two inches wide and one high, so 96 dpi gives 192 by 96 pixels.
    CConvertToBitmapDlg dialog(options, CRect(0, 0, 2 * kInch, kInch));
    EXPECT_EQ(dialog.m_width, 192);
    EXPECT_EQ(dialog.m_height, 96);
    const int result = run(dialog, [](CConvertToBitmapDlg& running) {
        // It opens on 32 bits whatever the options held.
        EXPECT_EQ(running.IsDlgButtonChecked(CConvertToBitmapDlg::kDepth32), 1u);
        // A new resolution recomputes both sizes: 2 inches at 300 dpi is 600 pixels, 1 inch is
        // 300.
        type(running, CConvertToBitmapDlg::kResolution, QStringLiteral("300"));
        running.OnResolutionChanged();
        EXPECT_EQ(running.m_width, 600);
        EXPECT_EQ(running.m_height, 300);
        EXPECT_EQ(shown(running, CConvertToBitmapDlg::kWidth), QStringLiteral("600"));
        // A new width sets the resolution first and the height from that: 400 pixels over 2 inches
        // is 200 dpi, so 1 inch becomes 200 pixels.
        type(running, CConvertToBitmapDlg::kWidth, QStringLiteral("400"));
        running.OnWidthChanged();
        EXPECT_DOUBLE_EQ(running.m_resolution, 200.0);
        EXPECT_EQ(running.m_height, 200);
        // The height works the same way: 40000 pixels over 1 inch is 40000 dpi and makes the width
        // 80000. Sizes this large pass through unclamped and are accepted on OK.
        type(running, CConvertToBitmapDlg::kHeight, QStringLiteral("40000"));
        running.OnHeightChanged();
        EXPECT_DOUBLE_EQ(running.m_resolution, 40000.0 * kInch / kInch);
        EXPECT_EQ(running.m_width, 80000);
        running.CheckDlgButton(CConvertToBitmapDlg::kDepth24, 1);
        running.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(options.size, CSize(80000, 40000));
    EXPECT_EQ(options.dpi, 40000.0);
    // The dialog edits a single resolution; the vertical one is left at -1 instead of repeating
    // 40000.
    EXPECT_EQ(options.yDpi, -1.0);
    EXPECT_EQ(options.pixelFormat, Format::BGR24);
    // Transparency comes from the 32-bit type the dialog opened on.
    EXPECT_TRUE(options.transparent);
    EXPECT_FALSE(options.interlaced);
}

TEST_F(ConvertToBitmap, ASelectionWithoutWidthKeepsItsResolutionAndZeroPixelsAreRefused)
{
    ExportOptions options;
    options.dpi = 150;
    // A selection of no width has 0 pixels at any resolution, so a typed width cannot be turned
    // back into a resolution. The 150 dpi therefore stays when 10 is entered.
    CConvertToBitmapDlg dialog(options, CRect(0, 0, 0, kInch));
    EXPECT_EQ(dialog.m_width, 0);
    // The first answer dismisses the message about the number. A refused OK leaves the dialog
    // running, and the second answer ends it with IDCANCEL.
    OCScopedResponder responder({IDOK, IDCANCEL});
    const int result = run(dialog, [](CConvertToBitmapDlg& running) {
        type(running, CConvertToBitmapDlg::kWidth, QStringLiteral("10"));
        running.OnWidthChanged();
        EXPECT_DOUBLE_EQ(running.m_resolution, 150.0);
        type(running, CConvertToBitmapDlg::kWidth, QStringLiteral("0"));
        running.OnOK();
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_FALSE(responder->Asked().empty());
    // Compared by its beginning, so the test does not depend on the limits named in the message.
    EXPECT_TRUE(responder->Asked()[0].text.startsWith(QLatin1String("Please enter a number between")));
    EXPECT_EQ(options.dpi, 150.0);
}

} // namespace converttobitmap_test
