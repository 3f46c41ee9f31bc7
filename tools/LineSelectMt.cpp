/*
 * Builds the context bar from the first selected object and keeps the brush preview in step with
 * the selection. The base tool's commands are used alone when that object is no CFilledDo, and
 * follow the line controls when several objects are selected.
 */
#include "tools/LineSelectMt.h"

#include "controls/MainWindowBars.h"
#include "controls/XtpBrushPreviewControl.h"
#include "tools/LineBarControls.h"
#include "objects/FilledDo.h"
#include "platform/ui/WinApp.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

namespace {

constexpr int kLineCmdStampMode = 2226;
constexpr int kLineCmdStampModeOn = 40052;
constexpr int kLineCmdCurrentBrush = 1872;

} // namespace

std::vector<int> CLineSelectMt::BuildContextBarCommands(int* helpTopic) const
{
    const CSelection* current = selection();
    const int count = current ? current->GetCount() : 0;
    const bool filled = count > 0 && current->GetObjects().front().Cast<CFilledDo>();
    if (!filled) {
        // The base gets a null help topic here and below, so the topic is set by this method
        // alone.
        std::vector<int> commands = CSelectMt::BuildContextBarCommands(nullptr);
        if (helpTopic)
            *helpTopic = count > 1 ? 47 : 1;
        return commands;
    }
    std::vector<int> commands;
    AppendLineBarControls(current->GetObjects().front().get(), commands);
    // A single line gets the stamp command in place of the base commands, with the other id while
    // the stamp tool is current. Three objects with a line first get the line controls, a group
    // break and the base commands, with topic 47.
    if (count <= 1) {
        CVantilView* view = GetView();
        const bool stamping = view && view->IsCurrentToolOfClass(QStringLiteral("StampMouseTool"));
        commands.push_back(stamping ? kLineCmdStampModeOn : kLineCmdStampMode);
        if (helpTopic)
            *helpTopic = 1;
        return commands;
    }
    commands.push_back(0);
    const std::vector<int> base = CSelectMt::BuildContextBarCommands(nullptr);
    commands.insert(commands.end(), base.begin(), base.end());
    if (helpTopic)
        *helpTopic = 47;
    return commands;
}

void CLineSelectMt::OnUpdate(void* sender, int hint, void* object)
{
    CSelectMt::OnUpdate(sender, hint, object);
    if (IsDragging() || (hint != 2 && hint != 7 && hint != 25))
        return;
    const IMainWindowBars* frame = GetMainWindowBars();
    // The preview stays null when there is no frame, no such control or a control of another
    // class, and the update is then skipped.
    auto* preview = frame ? dynamic_cast<XtpBrushPreviewControl*>(frame->FindToolbarControl(kLineCmdCurrentBrush))
                          : nullptr;
    if (preview)
        UpdateBrushPreviewFromSelection(preview, selection());
}
