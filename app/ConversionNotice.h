#pragma once
// The notice "Converting legacy ... document..." that stands below the middle of the drawing view (or of the main
// window) while a legacy drawing is converted, with the main window disabled during the wait; it stays until a
// project has opened. ModelHooks installs it as the legacy converter's notice.
#include "document/LegacyConverter.h"

class QWidget;

namespace ConversionNotice {

LegacyConverter::Notice Make();
// The notice's window while it stands; null otherwise.
QWidget* Window();

} // namespace ConversionNotice
