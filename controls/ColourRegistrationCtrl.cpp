/*
 * Draws an explanatory text and replaces any colour it is handed with a new registration colour,
 * which goes to the base class through ChangeColour.
 */
#include "controls/ColourRegistrationCtrl.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/RegistrationColour.h"

#include <QPainter>

namespace {

constexpr unsigned kRegistrationDescription = 1420;
constexpr unsigned kExplanation = 1492;
constexpr int kTextTop = 10;

} // namespace

CColourRegistrationCtrl::CColourRegistrationCtrl(QWidget* parent) : ColourControl(parent) {}

CColourRegistrationCtrl::~CColourRegistrationCtrl() = default;

QString CColourRegistrationCtrl::GetDescription() const
{
    return LoadResString(kRegistrationDescription);
}

void CColourRegistrationCtrl::SetNewColour(std::unique_ptr<OrvexGDI::CColour> colour)
{
    // The parameter owns what it was given, so this frees it before the change is announced; a
    // null pointer works as well.
    colour.reset();
    ChangeColour(std::make_unique<OrvexGDI::CRegistrationColour>());
}

void CColourRegistrationCtrl::OnDraw(QPainter& painter)
{
    painter.fillRect(rect(), palette().button());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect().adjusted(0, kTextTop, 0, 0), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     LoadResString(kExplanation));
}
