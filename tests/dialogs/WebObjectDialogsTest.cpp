// The hotspot and slice property dialogs: which links they keep, refuse or complete, the limits on links and
// texts, and how the rollover states hang on Down; Picture Properties' sizes and placed dimensions.
#include "dialogs/ImageMapPropertiesDlg.h"
#include "dialogs/ImageSlicePropertiesDlg.h"
#include "dialogs/WebLinkFields.h"
#include "document/PictureDetails.h"
#include "objects/WebDo.h"
#include "platform/common/OCScriptedResponder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

#include <functional>

#include <gtest/gtest.h>

namespace {

int RunWith(CDialog& dialog, const std::function<void(CDialog&)>& user)
{
    // DoModal calls the hook in place of a person, so user has to end the dialog itself with OnOK
    // or OnCancel. The result is whatever that call left, and the earlier hook is put back for the
    // next test.
    const CDialog::ModalHook previous = CDialog::SetModalHook(user);
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

// Fills the link and text fields without pressing OK. A missing control fails the test but returns
// only from this helper; the caller carries on.
void Type(CDialog& dialog, const QString& url, const QString& text)
{
    auto* box = qobject_cast<QComboBox*>(dialog.GetDlgItem(WebLinkFields::kUrlId));
    ASSERT_NE(box, nullptr);
    box->setEditText(url);
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(WebLinkFields::kTextId));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
}

} // namespace

TEST(WebObjectDialogsTest, LinksAreKeptCompletedOrRefusedByTheirScheme)
{
    struct Case { const char* typed; bool accepted; const char* kept; };
    const Case kCases[] = {
        {"www.example.org/a", true, "http://www.example.org/a"},
        {"HTTP://Example.org", true, "HTTP://Example.org"},
        {"https://example.org", true, "https://example.org"},
        {"mailto:me@example.org", true, "mailto:me@example.org"},
        {"http://", true, ""},
        {"", true, ""},
        {"  ", true, ""},
        {"localhost:8080/x", true, "http://localhost:8080/x"},
        {"javascript:alert(1)", false, ""},
        {"JavaScript:alert(1)", false, ""},
        {"file:///etc/passwd", false, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.typed);
        // A marker that no case expects, so an accepted empty link must really have been written
        // as empty. For refused links the output is not checked.
        QString kept = QStringLiteral("unchanged");
        EXPECT_EQ(WebLinkFields::Normalise(QString::fromUtf8(c.typed), kept), c.accepted);
        if (c.accepted)
            EXPECT_EQ(kept, QString::fromUtf8(c.kept));
    }
}

TEST(WebObjectDialogsTest, TheHotspotDialogStaysOpenOnARefusedLinkOrTooLongAText)
{
    struct Case { QString url; QString text; bool closes; };
    const Case kCases[] = {
        {QStringLiteral("javascript:alert(1)"), QStringLiteral("t"), false},
        {QStringLiteral("http://") + QString(CWebDo::kMaxUrlLength - 7, QLatin1Char('a')), QString(CWebDo::kMaxAltLength, QLatin1Char('b')), true},
        {QStringLiteral("http://") + QString(CWebDo::kMaxUrlLength - 6, QLatin1Char('a')), QStringLiteral("t"), false},
        {QStringLiteral("https://x"), QString(CWebDo::kMaxAltLength + 1, QLatin1Char('b')), false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.url.left(20).toStdString());
        // One IDOK is ready for the message a refusal shows. If the answer is used up after OnOK,
        // the dialog has complained and is still open; if it is left over, OnOK closed it.
        OCScopedResponder responder({IDOK});
        CImageMapPropertiesDlg dialog;
        bool stayedOpen = false;
        const int result = RunWith(dialog, [&](CDialog& d) {
            Type(d, c.url, c.text);
            d.OnOK();
            stayedOpen = responder->Unanswered() == 0;
            // A refused OK does not end the dialog, so it is cancelled here to let DoModal return.
            if (stayedOpen)
                d.OnCancel();
        });
        EXPECT_EQ(result == IDOK, c.closes);
        EXPECT_EQ(stayedOpen, !c.closes);
        if (c.closes) {
            EXPECT_EQ(dialog.m_url, c.url);
            EXPECT_EQ(dialog.m_text, c.text);
        }
    }
}

TEST(WebObjectDialogsTest, UntickingDownClearsDownOverAndTheInitialDownState)
{
    CImageSlicePropertiesDlg dialog;
    // All four state bits, 15 together. Normal is 1 and Over is 2; 4 and 8 belong to Down and Down
    // Over.
    dialog.SetStates(1 | 2 | 4 | 8);
    // The initial state 1 depends on Down, so it has to fall back to 0, normal, when Down goes.
    dialog.m_initialState = 1;
    const int result = RunWith(dialog, [](CDialog& d) {
        auto& slice = static_cast<CImageSlicePropertiesDlg&>(d);
        EXPECT_TRUE(d.GetDlgItem(CImageSlicePropertiesDlg::kDownOverId)->isEnabled());
        EXPECT_EQ(qobject_cast<QComboBox*>(d.GetDlgItem(WebLinkFields::kUrlId))->currentText(), QStringLiteral("http://www."));
        qobject_cast<QAbstractButton*>(d.GetDlgItem(CImageSlicePropertiesDlg::kDownId))->click();
        EXPECT_FALSE(d.GetDlgItem(CImageSlicePropertiesDlg::kDownOverId)->isEnabled());
        EXPECT_EQ(d.IsDlgButtonChecked(CImageSlicePropertiesDlg::kInitialNormalId), 1u);
        // Unticking Down takes away both of its bits: 15 - 4 - 8 = 3, which leaves Normal and
        // Over.
        EXPECT_EQ(slice.GetStates(), 3u);
        qobject_cast<QAbstractButton*>(d.GetDlgItem(CImageSlicePropertiesDlg::kOverId))->click();
        slice.UpdateControls();
        EXPECT_EQ(slice.GetStates(), 1u) << "unticking Over too leaves Normal alone";
        d.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetStates(), 1u);
    EXPECT_EQ(dialog.m_initialState, 0);
    EXPECT_TRUE(dialog.m_url.isEmpty()) << "the starting text is no link";
}

TEST(WebObjectDialogsTest, PictureSizesAndPlacedDimensions)
{
    // The C locale fixes the decimal point; with another default "1.00 MB" might be written with a
    // comma.
    QLocale::setDefault(QLocale::c());
    struct Case { quint64 bytes; const char* text; };
    // Each pair sits on both sides of a unit change. Kilobytes are cut, not rounded: 1048575 /
    // 1024 is 1023.999 and shows as 1023 KB, while one byte more becomes 1.00 MB.
    const Case kCases[] = {{1023, "1023 bytes"}, {1024, "1 KB"}, {1048575, "1023 KB"}, {1048576, "1.00 MB"}};
    for (const Case& c : kCases)
        EXPECT_EQ(PictureDetails::FormatByteSize(c.bytes), QString::fromLatin1(c.text)) << c.bytes;

    // The placed size 4 by 3 gives 384 by 288 at 96 to the unit. The resolution is pixels over
    // placed size: 2400 / 4 = 600 and 1800 / 3 = 600, twice the native 300 because the picture is
    // placed at half its native 8 by 6.
    const PictureDetails::Dimensions placed = PictureDetails::Placed(CSize(2400, 1800), CSize(300, 300), 4.0, 3.0);
    EXPECT_EQ(placed, (PictureDetails::Dimensions{384, 288, 600, 600}));
    // A native resolution of zero means unknown. The placed size is still worked out, but the
    // resolution stays 0.
    const PictureDetails::Dimensions unknown = PictureDetails::Placed(CSize(2400, 1800), CSize(0, 0), 4.0, 3.0);
    EXPECT_EQ(unknown, (PictureDetails::Dimensions{384, 288, 0, 0})) << "no native resolution, no placed one";
}
