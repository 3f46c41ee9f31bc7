// The small dialogs that name an entry about to join a gallery: the transparency gallery's proposes a free
// name of the transparency's kind and refuses names it holds; the fill studio's shows "Link Colour" only for
// a colour.
#include "attributes/TransTable.h"
#include "dialogs/AddFillToStudioDlg.h"
#include "dialogs/AddToTransGalDial.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/TransparencyConical.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyFourPoint.h"
#include "platform/gdi/TransparencyFractal.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/TransparencyThreePoint.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

// A gallery in memory, holding the names given.
std::unique_ptr<CTransTable> Gallery(std::initializer_list<const char*> names)
{
    auto table = std::make_unique<CTransTable>();
    for (const char* name : names)
        table->AddFill(std::make_unique<OrvexGDI::CTransparencyFlat>(128), QString::fromUtf8(name));
    return table;
}

int RunDialog(CDialog& dialog, const std::function<void(CDialog&)>& user)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& d) { user(d); });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

void Type(CDialog& dialog, int id, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(id));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
}

} // namespace

// The proposal is the kind's name and the first number the gallery does not hold; the kinds are told apart
// even where one derives from another.
TEST(AddToTransGalDial, ProposesTheKindAndTheFirstFreeNumber)
{
    const std::unique_ptr<CTransTable> gallery = Gallery({"Linear 1", "Linear 2", "Plasma 2", "Solid 1"});
    struct Case {
        std::unique_ptr<OrvexGDI::CFill> t;
        const char* proposed;
    };
    Case cases[] = {
        {std::make_unique<OrvexGDI::CTransparencyLinear>(), "Linear 3"},
        {std::make_unique<OrvexGDI::CTransparencyFractal>(), "Plasma 1"},
        {std::make_unique<OrvexGDI::CTransparencyFlat>(40), "Solid 2"},
        {std::make_unique<OrvexGDI::CTransparencyConical>(), "Conical 1"},
        {std::make_unique<OrvexGDI::CTransparencyThreePoint>(), "Three Colour 1"},
        {std::make_unique<OrvexGDI::CTransparencyFourPoint>(), "Four Colour 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        const CAddToTransGalDial dialog(*c.t, nullptr, gallery.get());
        EXPECT_EQ(dialog.GetName(), QString::fromUtf8(c.proposed));
    }
}

// A name the gallery holds is refused with a message and the dialog stays open; a free one (empty included)
// closes it with OK, and Cancel always closes.
TEST(AddToTransGalDial, RefusesANameTheGalleryHolds)
{
    const std::unique_ptr<CTransTable> gallery = Gallery({"Linear 1", "Soft"});
    const OrvexGDI::CTransparencyLinear linear;
    CAddToTransGalDial dialog(linear, nullptr, gallery.get());
    OCScopedResponder answers({IDOK});
    int refusedOpen = -1;
    ASSERT_EQ(RunDialog(dialog, [&](CDialog& d) {
                  Type(d, CAddToTransGalDial::kNameId, QStringLiteral("Soft"));
                  d.OnOK();
                  refusedOpen = d.GetDialogWindow()->result() == 0;   // not ended
                  Type(d, CAddToTransGalDial::kNameId, QString());
                  d.OnOK();
              }),
              IDOK);
    EXPECT_EQ(refusedOpen, 1);
    ASSERT_EQ(answers->Asked().size(), 1u);
    EXPECT_EQ(answers->Asked()[0].text,
              QStringLiteral("The fill name you have entered is not unique.\nPlease change the name and try again."));
    EXPECT_EQ(dialog.GetName(), QString()) << "no entry has an empty name";
    EXPECT_NE(dynamic_cast<const OrvexGDI::CTransparencyLinear*>(&dialog.GetTransparency()), nullptr);

    CAddToTransGalDial cancelled(linear, nullptr, gallery.get());
    OCScopedResponder quiet;
    EXPECT_EQ(RunDialog(cancelled, [](CDialog& d) {
                  Type(d, CAddToTransGalDial::kNameId, QStringLiteral("Soft"));
                  d.OnCancel();
              }),
              IDCANCEL);
    EXPECT_TRUE(quiet->Asked().empty());
}

// "Link Colour" shows only when asked for (a solid colour); hidden, the choice stays 0 whatever the box held.
TEST(AddFillToStudioDlg, ShowsLinkColourOnlyForAColourAndReturnsNameAndChoice)
{
    struct Case {
        bool showLink;
        int expectedLink;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.showLink);
        CAddFillToStudioDlg dialog(c.showLink, nullptr);
        dialog.SetName(QStringLiteral("Sky"));
        bool shown = false;
        QString offered;
        ASSERT_EQ(RunDialog(dialog, [&](CDialog& d) {
                      shown = !d.GetDlgItem(CAddFillToStudioDlg::kLinkColourId)->isHidden();
                      offered = d.GetDlgItemText(CAddFillToStudioDlg::kNameId);
                      qobject_cast<QCheckBox*>(d.GetDlgItem(CAddFillToStudioDlg::kLinkColourId))->setChecked(true);
                      Type(d, CAddFillToStudioDlg::kNameId, QStringLiteral("Evening sky"));
                      d.OnOK();
                  }),
                  IDOK);
        EXPECT_EQ(shown, c.showLink);
        EXPECT_EQ(offered, QStringLiteral("Sky"));
        EXPECT_EQ(dialog.GetName(), QStringLiteral("Evening sky"));
        EXPECT_EQ(dialog.GetLinkColour(), c.expectedLink);
    }
}
