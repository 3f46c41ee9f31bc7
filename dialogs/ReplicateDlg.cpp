#include "dialogs/ReplicateDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <algorithm>

namespace {
const QString kReplicateSection = QStringLiteral("Replicate");
} // namespace

CReplicateDlg::CReplicateDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

void CReplicateDlg::Clamp()
{
    m_rows = std::clamp(m_rows, kMinCount, kMaxCount);
    m_columns = std::clamp(m_columns, kMinCount, kMaxCount);
    m_gapX = std::clamp(m_gapX, -kMaxGap, kMaxGap);
    m_gapY = std::clamp(m_gapY, -kMaxGap, kMaxGap);
}

void CReplicateDlg::LoadSettings()
{
    if (const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)) {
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
    settings->Set(kReplicateSection, QStringLiteral("Space_X"), m_gapX);
    settings->Set(kReplicateSection, QStringLiteral("Space_Y"), m_gapY);
    settings->Set(kReplicateSection, QStringLiteral("Columns"), m_columns);
    settings->Set(kReplicateSection, QStringLiteral("Rows"), m_rows);
}
