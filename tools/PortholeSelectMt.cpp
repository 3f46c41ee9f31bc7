/*
 * Adapts the select tool's context bar and on-canvas buttons to a selected frame that crops its
 * content. Each method looks at the first selected object and falls back to CSelectMt when it is
 * no suitable frame. BuildContextBar takes its commands from BuildContextBarCommands, so both must
 * apply the same test.
 */
#include "tools/PortholeSelectMt.h"

#include "objects/ClipFrameDo.h"
#include "objects/PortholeDo.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

namespace {

constexpr int kFramePhotoCommands[] = {8025, 0,    8062, 8063,  8059, 8060, 0,    8026, 8024,
                                       0,    32358, 0,   33494, 0,    8064, 1419};
constexpr int kFrameCmdCropShapeBar = 33465;
constexpr int kFrameCmdSelectCropped = 33474;
constexpr int kFrameCmdSelectFrame = 3032;
constexpr int kFrameCmdRemoveCrop = 33491;
constexpr int kFrameCmdCrop = 33502;
constexpr int kFrameCmdStampMode = 2226;
constexpr int kFrameCmdStampModeOn = 40052;
constexpr int kFrameCmdGeneratePalette = 2233;

CPtr<CPortholeDo> FrameFirstSelected(const CSelection* selection)
{
    // Looks only at the first object; callers that need a single selection check the count
    // themselves.
    if (!selection || selection->IsEmpty() || !selection->GetObjects().front())
        return nullptr;
    return selection->GetObjects().front().Cast<CPortholeDo>();
}

// A crop frame that holds nothing but its holes and its artwork.
bool FrameIsEmptyClipFrame(const CPortholeDo& frame, int atMost)
{
    // With atMost 2, a clip frame of two children counts as empty, and a third child means it
    // crops something.
    return dynamic_cast<const CClipFrameDo*>(&frame) && frame.GetCount() <= atMost;
}

} // namespace

std::vector<int> CPortholeSelectMt::BuildContextBarCommands(int* helpTopic) const
{
    const CSelection* current = selection();
    const CPtr<CPortholeDo> frame = FrameFirstSelected(current);
    if (!frame || !frame->IsTopLevelCropOrClip())
        return CSelectMt::BuildContextBarCommands(helpTopic);
    const bool single = current->GetCount() == 1;
    std::vector<int> commands;
    // The photo commands need exactly one frame; with several selected, only the crop commands
    // below are offered.
    if (single && (frame->HasSinglePicture() || frame->IsFrameWithPicture()))
        commands.assign(std::begin(kFramePhotoCommands), std::end(kFramePhotoCommands));
    const bool emptyClipFrame = FrameIsEmptyClipFrame(*frame, 2);
    commands.insert(commands.end(), {0, kFrameCmdCropShapeBar});
    if (!emptyClipFrame)
        commands.push_back(kFrameCmdSelectCropped);
    if (dynamic_cast<const CClipFrameDo*>(frame.get()))
        commands.push_back(kFrameCmdSelectFrame);
    commands.insert(commands.end(), {0, kFrameCmdRemoveCrop});
    if (single && !emptyClipFrame) {
        CVantilView* view = GetView();
        // While the stamp tool is current, the bar gets the command's "on" variant in place of the
        // plain one.
        const bool stamping = view && view->IsCurrentToolOfClass(QStringLiteral("StampMouseTool"));
        commands.push_back(stamping ? kFrameCmdStampModeOn : kFrameCmdStampMode);
        commands.push_back(kFrameCmdGeneratePalette);
    }
    if (helpTopic)
        *helpTopic = 0;
    return commands;
}

void CPortholeSelectMt::BuildContextBar()
{
    const CPtr<CPortholeDo> frame = FrameFirstSelected(selection());
    if (!frame || !frame->IsTopLevelCropOrClip()) {
        // The base's own build runs here, not just its command list, so whatever else it sets up
        // for other objects is kept.
        CSelectMt::BuildContextBar();
        return;
    }
    for (const int command : BuildContextBarCommands(nullptr))
        AddContextBarControl(command);
}

void CPortholeSelectMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after)
{
    const CSelection* current = selection();
    const CPtr<CPortholeDo> frame = FrameFirstSelected(current);
    if (!current || current->GetCount() >= 2 || !frame) {
        CSelectMt::AddCanvasButtons(captions, icons, after);
        return;
    }
    // The frame's buttons are added in the pass with after set; the other pass adds nothing, or
    // they would appear twice.
    if (!after)
        return;
    if (!FrameIsEmptyClipFrame(*frame, 2))
        captions.push_back(kFrameCmdSelectCropped);
    captions.push_back(kFrameCmdCrop);
    if (dynamic_cast<const CClipFrameDo*>(frame.get()))
        captions.push_back(kFrameCmdSelectFrame);
}
