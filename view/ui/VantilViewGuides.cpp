// The drawing view's part in the composition guides: which guide their tools work on, and the one-time hint
// shown when a guide is deselected.
#include "view/ui/VantilView.h"

#include "objects/DivineDo.h"
#include "objects/ThirdsDo.h"
#include "platform/ui/NotificationWindowManager.h"
#include "document/Selection.h"

namespace {

constexpr UINT kDivineDeselectedText = 50044;
constexpr UINT kDivineCaption = 1090;
constexpr UINT kThirdsDeselectedText = 50043;
constexpr UINT kThirdsCaption = 1084;
const char* const kGuideToastIcon = "Toasts/Information.png";
// The hint is longer than most toasts: it gets a taller window of its own.
constexpr CSize kGuideToastSize{220, 80};

} // namespace

void CVantilView::rememberSelectedGuide(const CPtr<CBaseDo>& object)
{
    if (dynamic_cast<CDivineDo*>(object.get()))
        m_selectedDivineGuide = object;
    else if (dynamic_cast<CThirdsDo*>(object.get()))
        m_selectedThirdsGuide = object;
}

void CVantilView::showGuideToast()
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return;
    const CBaseDo* object = selection->GetObjects().front().get();
    UINT text = 0;
    UINT caption = 0;
    if (m_divineToastPending && dynamic_cast<const CDivineDo*>(object)) {
        m_divineToastPending = false;
        text = kDivineDeselectedText;
        caption = kDivineCaption;
    } else if (m_thirdsToastPending && dynamic_cast<const CThirdsDo*>(object)) {
        m_thirdsToastPending = false;
        text = kThirdsDeselectedText;
        caption = kThirdsCaption;
    } else {
        return;
    }
    m_notifications->SetNotificationSize(kGuideToastSize);
    ShowToast(text, caption, QString::fromLatin1(kGuideToastIcon));
    m_notifications->ResetNotificationSize();
}
