/*
 * Edits the numbers of a replicate grid, which live in public members. The caller sets them
 * directly or through LoadSettings, DoDataExchange moves them to and from the unit fields, and
 * SaveSettings writes them back. The dialog never loads or saves by itself, so the caller decides
 * when the settings are read and written.
 */
#include "dialogs/ReplicateDlg.h"

#include "dialogs/UnitFieldSpin.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/DataExchange.h"
#include "units/Units.h"

#include <algorithm>

namespace {
const QString kReplicateSection = QStringLiteral("Replicate");
constexpr int kReplicateNumberUnit = 12;
} // namespace

CReplicateDlg::CReplicateDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

CReplicateDlg::~CReplicateDlg() = default;

void CReplicateDlg::DoDataExchange(CDataExchange* dx)
{
    // Each value is checked right after its own exchange, against the same limits Clamp uses. Gaps
    // may be negative; kMaxGap is 1656000 / 72000 = 23 inches either way.
    DDX_EditUnit(m_columnsEdit, dx, kColumnsId, m_columns, kReplicateNumberUnit);
    DDV_EditUnit(m_columnsEdit, dx, m_columns, kMinCount, kMaxCount);
    DDX_EditUnit(m_rowsEdit, dx, kRowsId, m_rows, kReplicateNumberUnit);
    DDV_EditUnit(m_rowsEdit, dx, m_rows, kMinCount, kMaxCount);
    DDX_EditUnit(m_xEdit, dx, kXSpacingId, m_gapX, kCurrentHorizontalUnit);
    DDV_EditUnit(m_xEdit, dx, m_gapX, -kMaxGap, kMaxGap);
    DDX_EditUnit(m_yEdit, dx, kYSpacingId, m_gapY, kCurrentVerticalUnit);
    DDV_EditUnit(m_yEdit, dx, m_gapY, -kMaxGap, kMaxGap);
}

BOOL CReplicateDlg::OnInitDialog()
{
    // The unit given to each spin is the one DoDataExchange uses for that field; change them
    // together.
    AttachUnitFieldSpin(*this, m_columnsEdit, kColumnsId, kReplicateNumberUnit);
    AttachUnitFieldSpin(*this, m_rowsEdit, kRowsId, kReplicateNumberUnit);
    AttachUnitFieldSpin(*this, m_xEdit, kXSpacingId, kCurrentHorizontalUnit);
    AttachUnitFieldSpin(*this, m_yEdit, kYSpacingId, kCurrentVerticalUnit);
    OCBaseDialog::OnInitDialog();
    m_hint.Attach(GetDlgItem(kHintId));
    return TRUE;
}

void CReplicateDlg::Clamp()
{
    // A stored count of 250 becomes 100, and 0 becomes 1.
    m_rows = std::clamp(m_rows, kMinCount, kMaxCount);
    m_columns = std::clamp(m_columns, kMinCount, kMaxCount);
    m_gapX = std::clamp(m_gapX, -kMaxGap, kMaxGap);
    m_gapY = std::clamp(m_gapY, -kMaxGap, kMaxGap);
}

void CReplicateDlg::LoadSettings()
{
    if (const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)) {
        // The present member is passed as the default, so a missing key leaves it alone. Clamp
        // runs even without a registry.
        m_gapX = settings->GetInt(kReplicateSection, QStringLiteral("Space_X"), m_gapX);
        m_gapY = settings->GetInt(kReplicateSection, QStringLiteral("Space_Y"), m_gapY);
        m_columns = settings->GetInt(kReplicateSection, QStringLiteral("Columns"), m_columns);
        m_rows = settings->GetInt(kReplicateSection, QStringLiteral("Rows"), m_rows);
    }
    Clamp();
}

void CReplicateDlg::SaveSettings() const
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!settings)
        return;
    // The keys must match those in LoadSettings.
    settings->Set(kReplicateSection, QStringLiteral("Space_X"), m_gapX);
    settings->Set(kReplicateSection, QStringLiteral("Space_Y"), m_gapY);
    settings->Set(kReplicateSection, QStringLiteral("Columns"), m_columns);
    settings->Set(kReplicateSection, QStringLiteral("Rows"), m_rows);
}
