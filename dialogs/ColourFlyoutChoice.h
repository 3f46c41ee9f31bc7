#pragma once
// The colour flyout a dialog's colour button opens: the wheel, the solid colours of the project's palette and
// "More" (the colour selector with the name field). It stands right-aligned just under the button.
#include <functional>
#include <memory>

class CVantilDoc;
class CWnd;
class QWidget;
namespace OrvexGDI {
class CColour;
}

// Runs the flyout on colour; the chosen colour, or null when it was closed without a choice. A finished turn
// of the wheel is told to onWheel (when given) while the flyout stays open.
std::unique_ptr<OrvexGDI::CColour> ChooseColourInFlyout(QWidget& button, const OrvexGDI::CColour& colour,
                                                        const CVantilDoc* document, CWnd* parent,
                                                        const std::function<void(const OrvexGDI::CColour&)>& onWheel = {});
