#include "platform/ui/XTPUnitEdit.h"

#include "platform/common/OCUnit.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QLineEdit>

namespace {

constexpr double kUnitEditNoRange = 1.0e9;

// The unit types the units module formats; a bar row with any other shows whole numbers.
bool UnitEditKnowsType(int type)
{
    return (type >= OCUnit::kCentimetres && type <= OCUnit::kKilometres && type != 7) || type == OCUnit::kCount
           || type == OCUnit::kReal || type == OCUnit::kSeconds || type == OCUnit::kPercentAlt;
}

} // namespace

CXTPUnitEdit::CXTPUnitEdit()
{
    m_className = "CXTPUnitEdit";
    m_unit = std::make_unique<OUIUnitCtrl>(GetEdit());
    m_unit->SetNotifyHandler([this](int code) {
        CCmdTarget* target = notifyTarget();
        if (!target)
            return;
        NotifyThrough(target, code == OUIUnitCtrl::kNotifyTracking ? kNotifyTracking : kNotifyExecute);
    });
}

CXTPUnitEdit::~CXTPUnitEdit() = default;

void CXTPUnitEdit::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QStringLiteral("CXTPUnitEdit")))
        CXTPControlFactory::Register("CXTPUnitEdit", [] { return std::make_unique<CXTPUnitEdit>(); });
}

void CXTPUnitEdit::Init(const RECT& rect, const int* params)
{
    CXTPControl::Init(rect, params);
    const int minimum = params ? params[2] : 0;
    const int maximum = params ? params[3] : 0;
    const int unit = params && params[4] > 0 && UnitEditKnowsType(params[4]) ? params[4] : OCUnit::kWholeNumber;
    const bool ranged = minimum != 0 || maximum != 0;
    m_unit->Initialise(1.0, ranged ? minimum : -kUnitEditNoRange, ranged ? maximum : kUnitEditNoRange,
                       ranged ? minimum : 0.0, unit);
}

void CXTPUnitEdit::SetValue(const OCUnit& value, bool quiet)
{
    m_unit->SetValue(value, !quiet);
}

OCUnit::UnitId CXTPUnitEdit::GetOutputUnit() const
{
    return m_unit->GetUnit();
}

bool CXTPUnitEdit::SetScale(const OCUnit::UnitId& scale)
{
    return m_unit->SetScale(scale);
}

CCmdTarget* CXTPUnitEdit::notifyTarget() const
{
    if (m_target)
        return m_target;
    if (CWnd* site = GetSite())
        return site;
    return AfxGetMainWnd();
}
