#pragma once
// The question Layout For Print asks: lay the layers out in a new project or at the end of this one, and
// whether the base goes with them. Interactive runs see a dialog with a button for each choice, the check box
// and Cancel; tests and scripts answer it through the modal responder (kind "dialog", id kDialogId) with the
// button's id, plus kIncludeBaseChecked when the box is to be checked.
class QString;

namespace DecoupageLayoutQuestion {

constexpr int kDialogId = 2259;
constexpr int kNew = 1000;
constexpr int kAppend = 1001;
constexpr int kIncludeBaseChecked = 0x10000;

struct Answer {
    int button = 0;   // kNew, kAppend or IDCANCEL
    bool includeBase = false;
};

// Without canAppend only New and Cancel are offered, with a note why. The box starts as includeBase.
Answer Ask(const QString& objectName, bool canAppend, bool includeBase);

} // namespace DecoupageLayoutQuestion
