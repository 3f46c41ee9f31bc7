#include "dialogs/TransformDlg.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <algorithm>

namespace {
const QString kUserTransformSection = QStringLiteral("UserTransform");
} // namespace

CTransformDlg::CTransformDlg(QWidget* parent) : OCBaseDialog(IDD, parent)
{
}

void CTransformDlg::Clamp()
{
    m_rotation %= kFullTurn;
    if (m_rotation < 0)
        m_rotation += kFullTurn;
    m_scalePercent = std::clamp(m_scalePercent, kMinScale, kMaxScale);
    m_offsetX = std::clamp(m_offsetX, -kMaxOffset, kMaxOffset);
    m_offsetY = std::clamp(m_offsetY, -kMaxOffset, kMaxOffset);
    m_copies = std::clamp(m_copies, kMinCopies, kMaxCopies);
}

void CTransformDlg::LoadSettings()
{
    if (const OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)) {
        m_scalePercent = settings->GetInt(kUserTransformSection, QStringLiteral("Scale"), m_scalePercent);
        // Kept as an unsigned 16-bit value.
        m_rotation = settings->GetInt(kUserTransformSection, QStringLiteral("Rotation"), m_rotation) & 0xFFFF;
        m_offsetX = settings->GetInt(kUserTransformSection, QStringLiteral("X"), m_offsetX);
        m_offsetY = settings->GetInt(kUserTransformSection, QStringLiteral("Y"), m_offsetY);
        m_copies = settings->GetInt(kUserTransformSection, QStringLiteral("Copies"), m_copies);
        m_applyToCopies = settings->GetBool(kUserTransformSection, QStringLiteral("ApplyToCopies"), m_applyToCopies);
    }
    Clamp();
}

void CTransformDlg::SaveSettings() const
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!settings)
        return;
    settings->Set(kUserTransformSection, QStringLiteral("Scale"), m_scalePercent);
    settings->Set(kUserTransformSection, QStringLiteral("Rotation"), m_rotation);
    settings->Set(kUserTransformSection, QStringLiteral("X"), m_offsetX);
    settings->Set(kUserTransformSection, QStringLiteral("Y"), m_offsetY);
    settings->Set(kUserTransformSection, QStringLiteral("Copies"), m_copies);
    settings->Set(kUserTransformSection, QStringLiteral("ApplyToCopies"), m_applyToCopies);
}
