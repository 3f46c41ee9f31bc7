/*
 * Asks for a gallery name for a private clone of a transparency. The constructor picks a free name
 * from the kind and a number, data exchange carries it to and from the name field, and OnOK lets
 * the dialog close only when the gallery does not hold the name. Nothing is added to the gallery
 * here.
 */
#include "dialogs/AddToTransGalDial.h"

#include "attributes/TransTable.h"
#include "attributes/TransparencySharedBitmap.h"
#include "controls/FillPreviewWnd.h"
#include "document/AppFillTables.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/FillConical.h"
#include "platform/gdi/FillEllipse.h"
#include "platform/gdi/FillFourColour.h"
#include "platform/gdi/FillFractal.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/FillSquare.h"
#include "platform/gdi/FillThreeColour.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/DataExchange.h"

#include <QDialog>

namespace {

constexpr unsigned kNameNotUnique = 143;

template <class Kind>
bool isKind(const OrvexGDI::CFill& fill)
{
    return dynamic_cast<const Kind*>(&fill) != nullptr;
}

} // namespace

CAddToTransGalDial::CAddToTransGalDial(const OrvexGDI::CFill& transparency, QWidget* parent,
                                       CFillTableBase* gallery)
    : OCBaseDialog(IDD, parent), m_transparency(transparency.Clone()),
      m_gallery(gallery ? gallery : GetDefaultTransTable())
{
    m_name = suggestName();
}

CAddToTransGalDial::~CAddToTransGalDial() = default;

QString CAddToTransGalDial::KindName(const OrvexGDI::CFill& t)
{
    // Tested in this order: a kind deriving from another must come before it.
    unsigned text = 0;
    // The first match wins, and text stays 0 when no kind matches, which is what the check at the
    // end tests.
    if (isKind<OrvexGDI::CFillLinear>(t))
        text = 148;
    else if (isKind<OrvexGDI::CFillRadial>(t))
        text = 149;
    else if (isKind<OrvexGDI::CFillEllipse>(t))
        text = 150;
    else if (isKind<OrvexGDI::CFillConical>(t))
        text = 151;
    else if (isKind<OrvexGDI::CFillSolid>(t))
        text = 819;
    else if (isKind<OrvexGDI::CFillFractal>(t))
        text = 153;
    else if (isKind<OrvexGDI::CFillFourColour>(t))
        text = 934;
    else if (isKind<OrvexGDI::CFillThreeColour>(t))
        text = 935;
    else if (isKind<OrvexGDI::CFillSquare>(t))
        text = 933;
    else if (isKind<CTransparencySharedBitmap>(t))
        text = 152;
    if (!OC_VERIFY(text != 0))
        return {};
    return LoadResString(text);
}

QString CAddToTransGalDial::suggestName() const
{
    const QString kind = KindName(*m_transparency);
    // Takes the lowest free number, so a gap is filled: with 1 and 3 in the gallery the result is
    // 2. FindName gives a negative index for an unknown name, and with no gallery number 1 is
    // taken at once.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1 %2").arg(kind).arg(n);
        if (!m_gallery || m_gallery->FindName(name) < 0)
            return name;
    }
}

BOOL CAddToTransGalDial::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    QDialog* window = GetDialogWindow();
    m_preview = new CFillPreviewWnd(window);
    // The transparency is handed over only once the preview has taken the placeholder's place.
    if (m_preview->CreateFromPlaceholder(window, kPreviewId))
        m_preview->SetTransparency(*m_transparency);
    return TRUE;
}

void CAddToTransGalDial::DoDataExchange(CDataExchange* dx)
{
    OCBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kNameId, m_name);
}

void CAddToTransGalDial::OnOK()
{
    // Must come first: it brings the typed text into m_name, and the check below would otherwise
    // test the earlier name.
    if (!UpdateData(TRUE))
        return;
    if (m_gallery && m_gallery->FindName(m_name) >= 0) {
        OCMessageBox(LoadResString(kNameNotUnique), MB_OK);
        // Returning without the base call leaves the dialog open for another name.
        return;
    }
    OCBaseDialog::OnOK();
}
