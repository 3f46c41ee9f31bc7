#pragma once
// XtpOpenTypeFeatureButton: an item of the font-feature menu, one alternate of one feature. In a popup, for the
// groups that show samples (stylistic sets, alternates, swashes, character variants), the item shows a sample
// of the text's font with exactly that alternate on, in place of its caption; on a tool bar, and for the other
// features, it is an ordinary item with its caption. The caption stays the item's tooltip and accessible name.
// The item under the pointer or the keyboard is hot: it tells the bars' site (256 as it becomes hot, 257 as the
// list loses it), shows its sample in the menu's highlighted-text colour, and keeps its group from laying the
// items out anew while the pointer is on them.
#include "platform/fonts/OpenTypeFeature.h"
#include "platform/ui/XTPCommandBars.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <memory>

namespace Lettrix {
class CGlyphAttsFlat;
} // namespace Lettrix

class StoryPreviewChar;

class XtpOpenTypeFeatureButton : public CXTPControlButton {
public:
    // The height of a sample row in pixels.
    static constexpr int kSampleHeight = 25;
    // The longest sample, in characters.
    static constexpr int kSampleLength = 20;
    // Notices to the bars' site: an item became hot; a hot item stopped being hot.
    static constexpr UINT kHotNotice = 256;
    static constexpr UINT kColdNotice = 257;

    XtpOpenTypeFeatureButton();
    ~XtpOpenTypeFeatureButton() override;

    // Whether the item shows a sample: on a popup, in a group with samples.
    bool ShowsSample() const;
    // Where a sample starts in its row: where the popup's plain items start their captions (0 off a popup).
    int PopupGap() const;
    // The picture the item shows (null outside sample mode or before SetSample).
    const QImage& GetSample() const { return m_sample; }
    void SetSample(const QImage& sample);

    // Hot state. SetHot makes this item the list's only hot one: it tells the site when it was not hot, and the
    // item it takes over from is cleared without a notice. OnDeselected clears every hot item of the list, each
    // with its notice, unless the pointer or keyboard moved on to another feature item (which is then hot).
    bool IsHot() const { return m_hot; }
    void SetHot();
    void OnDeselected();
    // The pointer left the item's button on a tool bar: the item is no longer hot (and says so).
    void OnLeft() { setHotState(false, true); }
    // Whether an item of the bar is hot.
    static bool AnyHot(const CXTPCommandBar& bar);

    // The off-screen line that draws samples (one serves a whole menu).
    static std::unique_ptr<StoryPreviewChar> MakeSampler();
    // The sample of alternate (from 0) of f in the font of atts, in colour on a transparent ground: the font's
    // own text for the feature (or "(Not in this font)" when it lacks the alternate) in the text's attributes
    // without highlight, transparency or outline, with f set to the alternate and the other features as the text
    // has them, fitted to the height and cut to the text's width. Null when nothing shows. sampler comes from
    // MakeSampler.
    static QImage RenderSample(StoryPreviewChar& sampler, const Lettrix::CGlyphAttsFlat& atts,
                               Lettrix::OpenTypeFeature::Type f, int alternate, int height, COLORREF colour);

protected:
    QAction* createAction(QWidget* bar) override;
    // On a tool bar the item's button tells when the pointer leaves it.
    void attachedTo(CXTPCommandBar& bar) override;

private:
    void setHotState(bool hot, bool notify);

    QImage m_sample;
    bool m_hot = false;
    QPointer<QObject> m_leaveWatcher;   // on the tool bar's button; goes before the item
};
