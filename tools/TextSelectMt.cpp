/*
 * Builds the context bar for selected texts and keeps the text shortcuts in force while the tool
 * is current. The bar depends on how many objects are selected: path and stamp commands join it
 * for a single object, and the base select tool's bar is appended from two objects on. Activation
 * and focus both go through one routine that applies the shortcut context, and deactivation sets
 * the context back to 0.
 */
#include "tools/TextSelectMt.h"

#include "document/Selection.h"
#include "objects/BaseDo.h"
#include "platform/ui/OrvexACC.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

namespace {

constexpr int kTextSelectBar[] = {1576, 0,    1577, 0,    32901, 32902, 179,  0,    1620, 2133, 0,    30000,
                                  0,    1580, 1581, 1582, 1583,  0,     2534, 2533, 2535, 2536, 0,    2588,
                                  2589, 2590};
constexpr int kTextSelectPathPresets = 2793;
constexpr int kTextSelectPathControl = 33068;
constexpr int kTextSelectStampMode = 2226;
constexpr int kTextSelectStampModeOn = 40052;
constexpr int kTextSelectEdit = 2802;
constexpr int kTextSelectEditLetters = 32803;
constexpr int kTextSelectAddSentiment = 2202;
constexpr UINT kTextSelectFirstPreset = 1465;
constexpr UINT kTextSelectLastPreset = 1480;
constexpr int kTextSelectShortcutContext = 1;

} // namespace

BEGIN_MESSAGE_MAP(CTextSelectMt, CSelectMt)
    ON_UPDATE_COMMAND_UI(kTextSelectPathPresets, &CTextSelectMt::OnUpdateTextPathPresets)
    ON_UPDATE_COMMAND_UI_RANGE(kTextSelectFirstPreset, kTextSelectLastPreset, &CTextSelectMt::OnUpdateTextPathPresets)
END_MESSAGE_MAP()

std::vector<int> CTextSelectMt::BuildContextBarCommands(int* helpTopic) const
{
    std::vector<int> commands(std::begin(kTextSelectBar), std::end(kTextSelectBar));
    const CSelection* current = selection();
    const int count = current ? current->GetCount() : 0;
    // The count is 1 only when a selection exists, so the pointer and front() can be used here
    // without another check. The entry itself may still be null and is tested before its type is
    // asked.
    if (count == 1) {
        const CPtr<CBaseDo>& only = current->GetObjects().front();
        if (only && (only->IsArtisticText() || only->IsCurveText())) {
            commands.push_back(kTextSelectPathPresets);
            commands.push_back(kTextSelectPathControl);
        }
        CVantilView* view = GetView();
        const bool stamping = view && view->IsCurrentToolOfClass(QStringLiteral("StampMouseTool"));
        commands.push_back(stamping ? kTextSelectStampModeOn : kTextSelectStampMode);
    }
    // An empty or absent selection ends here too, with count 0 and help topic 1. With three texts
    // the code goes on: 0, then the base bar, and topic 47.
    if (count < 2) {
        if (helpTopic)
            *helpTopic = 1;
        return commands;
    }
    commands.push_back(0);
    // Passing nullptr leaves the help topic to this method, which sets it below.
    const std::vector<int> base = CSelectMt::BuildContextBarCommands(nullptr);
    commands.insert(commands.end(), base.begin(), base.end());
    if (helpTopic)
        *helpTopic = 47;
    return commands;
}

int CTextSelectMt::GetShortcutContext() const { return kTextSelectShortcutContext; }

// Every way the tool comes into force (activation, the view's focus, the view activated) puts the text keys in
// force alike, so that one key runs one command while texts are selected.
void CTextSelectMt::OnViewSetFocus() { ApplyShortcutContext(); }

void CTextSelectMt::OnActivate()
{
    OnViewSetFocus();
    CSelectMt::OnActivate();
}

void CTextSelectMt::OnDeactivate()
{
    OrvexACC::SetContext(0);
    CSelectMt::OnDeactivate();
}

void CTextSelectMt::RenderSelectionBox(OrvexGDI::CAlphaBitmapRC* context, bool skipLarge)
{
    // At rest nothing is drawn; the base class draws the box only during a drag.
    if (IsDragging())
        CSelectMt::RenderSelectionBox(context, skipLarge);
}

void CTextSelectMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>&, bool after)
{
    if (!after)
        return;
    captions.push_back(kTextSelectEdit);
    captions.push_back(kTextSelectEditLetters);
    captions.push_back(kTextSelectAddSentiment);
}

void CTextSelectMt::OnUpdateTextPathPresets(CCmdUI* cmdUI)
{
    // Enabled whatever is selected; whether the presets appear in the bar is decided when the bar
    // is built.
    cmdUI->Enable(TRUE);
}
