#include "tools/PencilMt.h"

#include "view/ui/VantilView.h"

namespace {

// The pencil's bar: the line's colour, width, ends and style, closing and breaking curves, smoothness, and
// the creation switches.
constexpr int kPencilContextBar[] = {1362, 0, 1199, 183, 1748, 0, 184, 0, 1747, 0, 32891, 32892, 0,
                                     1988, 1487, 0, 1752, 2363};
constexpr int kPencilHelpTopic = 17;

} // namespace

CPencilMt::CPencilMt() = default;
CPencilMt::~CPencilMt() = default;

void CPencilMt::BuildContextBar()
{
    for (const int command : kPencilContextBar)
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kPencilHelpTopic);
}
