/*
 * Holds one transform step in public members and carries it between the settings, the dialog's
 * fields and the caller. The dialog does not load or save by itself: the caller runs LoadSettings
 * before showing it and SaveSettings when the values are to be kept. DoDataExchange moves the
 * values to and from the fields and refuses a zero scale, while Clamp silently corrects whatever
 * came from the settings.
 */
#include "dialogs/TransformDlg.h"

#include "dialogs/UnitFieldSpin.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/ui/CtrlId.h"
#include "platform/ui/DataExchange.h"
#include "units/Units.h"

#include <QAbstractButton>
#include <QDialog>

#include <algorithm>
#include <cmath>

namespace {
const QString kUserTransformSection = QStringLiteral("UserTransform");
constexpr unsigned kTransformZeroScaleMessage = 654;
constexpr int kTransformDegreesUnit = 8;
constexpr int kTransformPercentUnit = 11;
constexpr int kTransformNumberUnit = 12;
} // namespace

CTransformDlg::CTransformDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

CTransformDlg::~CTransformDlg() = default;

void CTransformDlg::Clamp()
{
    // The remainder keeps the sign of the rotation, so a negative one needs a full turn added:
    // -9000 becomes 27000, and 45000 becomes 9000.
    m_rotation %= kFullTurn;
    if (m_rotation < 0)
        m_rotation += kFullTurn;
    // Tested before the clamp, because std::clamp would let NaN through. An infinite scale also
    // becomes 1.0 here, not the limit of 2.0.
    if (!std::isfinite(m_scale) || m_scale == 0.0f)
        m_scale = 1.0f;
    m_scale = std::clamp(m_scale, float(-kMaxScale), float(kMaxScale));
    m_offsetX = std::clamp(m_offsetX, -kMaxOffset, kMaxOffset);
    m_offsetY = std::clamp(m_offsetY, -kMaxOffset, kMaxOffset);
    m_copies = std::clamp(m_copies, 0, kMaxCopies);
    m_applyToCopies = m_applyToCopies ? 1 : 0;
}

void CTransformDlg::LoadSettings()
{
    if (const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)) {
        // The scale is stored as whole percent, so 150 is read as 1.5. A missing entry gives 100
        // %, whereas a missing rotation, offset or copy count keeps the member's present value.
        m_scale = float(settings->GetInt(kUserTransformSection, QStringLiteral("Scale"), 100)) / 100.0f;
        // Kept as an unsigned 16-bit value.
        m_rotation = settings->GetInt(kUserTransformSection, QStringLiteral("Rotation"), m_rotation) & 0xFFFF;
        m_offsetX = settings->GetInt(kUserTransformSection, QStringLiteral("X"), m_offsetX);
        m_offsetY = settings->GetInt(kUserTransformSection, QStringLiteral("Y"), m_offsetY);
        m_copies = settings->GetInt(kUserTransformSection, QStringLiteral("Copies"), m_copies);
        m_applyToCopies = settings->GetBool(kUserTransformSection, QStringLiteral("ApplyToCopies"), true) ? 1 : 0;
    }
    // Runs even when there is no settings registry. A stored rotation of 40000 passes the 16-bit
    // mask and is wrapped to 4000 here.
    Clamp();
}

void CTransformDlg::SaveSettings() const
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!settings)
        return;
    // Rounded, not truncated: 0.29 as a float lies just below 0.29 and would otherwise be stored
    // as 28. Fractions of a percent are lost.
    settings->Set(kUserTransformSection, QStringLiteral("Scale"), int(std::lround(m_scale * 100.0)));
    settings->Set(kUserTransformSection, QStringLiteral("Rotation"), m_rotation);
    settings->Set(kUserTransformSection, QStringLiteral("X"), m_offsetX);
    settings->Set(kUserTransformSection, QStringLiteral("Y"), m_offsetY);
    settings->Set(kUserTransformSection, QStringLiteral("Copies"), m_copies);
    settings->Set(kUserTransformSection, QStringLiteral("ApplyToCopies"), m_applyToCopies != 0);
}

void CTransformDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_EditUnit(m_rotationEdit, dx, kRotationId, m_rotation, kTransformDegreesUnit);
    DDV_EditUnit(m_rotationEdit, dx, m_rotation);
    DDX_EditUnit(m_scaleEdit, dx, kScaleId, m_scale, kTransformPercentUnit);
    DDV_EditUnit(m_scaleEdit, dx, m_scale, -kMaxScale, kMaxScale);
    DDX_Check(dx, kApplyToCopiesId, m_applyToCopies);
    DDX_EditUnit(m_copiesEdit, dx, kCopiesId, m_copies, kTransformNumberUnit);
    DDV_EditUnit(m_copiesEdit, dx, m_copies);
    DDX_EditUnit(m_xEdit, dx, kXOffsetId, m_offsetX, kCurrentHorizontalUnit);
    DDV_EditUnit(m_xEdit, dx, m_offsetX, -kMaxOffset, kMaxOffset);
    DDX_EditUnit(m_yEdit, dx, kYOffsetId, m_offsetY, kCurrentVerticalUnit);
    DDV_EditUnit(m_yEdit, dx, m_offsetY, -kMaxOffset, kMaxOffset);
    // Zero lies inside the range of -2 to 2 checked above, so it needs its own test, made only
    // when reading the fields. The message comes before Fail, which ends the exchange.
    if (dx->m_bSaveAndValidate && m_scale == 0.0f) {
        dx->PrepareEditCtrl(kScaleId);
        OCMessageBox(LoadResString(kTransformZeroScaleMessage), MB_OK);
        dx->Fail();
    }
}

BOOL CTransformDlg::OnInitDialog()
{
    // Each field's unit here must match the one used for it in DoDataExchange.
    AttachUnitFieldSpin(*this, m_rotationEdit, kRotationId, kTransformDegreesUnit);
    AttachUnitFieldSpin(*this, m_scaleEdit, kScaleId, kTransformPercentUnit);
    AttachUnitFieldSpin(*this, m_copiesEdit, kCopiesId, kTransformNumberUnit);
    AttachUnitFieldSpin(*this, m_xEdit, kXOffsetId, kCurrentHorizontalUnit);
    AttachUnitFieldSpin(*this, m_yEdit, kYOffsetId, kCurrentVerticalUnit);
    OCBaseDialog::OnInitDialog();
    m_hint.Attach(GetDlgItem(kHintId));
    // Called once by hand, since toggled reports only later changes of the check box.
    enableCopyFields();
    if (auto* apply = qobject_cast<QAbstractButton*>(GetDlgItem(kApplyToCopiesId)))
        QObject::connect(apply, &QAbstractButton::toggled, apply, [this] { enableCopyFields(); });
    return TRUE;
}

void CTransformDlg::enableCopyFields()
{
    QDialog* window = GetDialogWindow();
    const auto* apply = qobject_cast<QAbstractButton*>(GetDlgItem(kApplyToCopiesId));
    if (!window || !apply)
        return;
    const bool enable = apply->isChecked();
    bool inGroup = false;
    // The group box and the controls laid out after it, up to OK.
    for (QObject* child : window->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control)
            continue;
        const int id = ::GetDlgCtrlID(control);
        if (id == kCopiesGroupId)
            inGroup = true;
        if (!inGroup)
            continue;
        if (id == IDOK)
            break;
        // The check box stays enabled, or the user could not turn the copies on again.
        if (control != apply)
            control->setEnabled(enable);
    }
}
