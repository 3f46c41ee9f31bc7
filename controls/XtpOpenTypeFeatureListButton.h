#pragma once
// XtpOpenTypeFeatureListButton: a group entry of the font-feature menu (30001..30006). As its menu opens it asks
// the command targets for the text's attributes (XTP_LBN_POPUP through the bars' site; a text command target
// answers with Rebuild) and lays out, right after itself, one item per alternate that the text's font offers. A
// group without alternates stays, disabled, only while no group of the menu has any, so that a font without
// alternates still shows what the menu is for. In a popup an enabled group looks like the heading of its items.
#include "controls/OpenTypeFeatureControls.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/ui/XTPCommandBars.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class StoryPreviewChar;

class XtpOpenTypeFeatureListButton : public CXTPControlButton {
public:
    XtpOpenTypeFeatureListButton();
    ~XtpOpenTypeFeatureListButton() override;

    // Makes the bar control factory build this class under its name.
    static void RegisterClass();

    // Lays the items out for the text's attributes (none: no text); the same attributes again change nothing,
    // and unchanged alternates leave the items alone. In a popup the items of a group with samples show the
    // text's font with their alternate on and its other settings as the text has them; they are drawn again when
    // the text's attributes change. While an item of the menu is hot nothing changes under the pointer. While the
    // bars are customised the entry stands alone, shown under its whole caption, so that it is what the user
    // moves; the items come back on the first call after.
    void Rebuild(const Lettrix::CGlyphAttsFlat* atts);
    const std::vector<OpenTypeFeatureControls::FeatureEntry>& GetEntries() const { return m_entries; }
    // The items made for the entries, in order.
    std::vector<CXTPControl*> GetItems() const;
    // The caption an item shows: the part of its string after the line break.
    static QString ItemCaption(UINT id);

protected:
    // In a popup the entry heads its items: a band with its caption while enabled.
    QAction* createAction(QWidget* bar) override;
    void attachedTo(CXTPCommandBar& bar) override;

private:
    void removeItems();
    void showForCustomizing();
    void addSampleItem(UINT id, int before, const Lettrix::CGlyphAttsFlat& atts,
                       const OpenTypeFeatureControls::FeatureEntry& entry);
    void redrawSamples(const Lettrix::CGlyphAttsFlat& atts);
    COLORREF sampleInk() const;
    void updateVisibility();
    bool anyGroupHasFeatures() const;

    std::vector<OpenTypeFeatureControls::FeatureEntry> m_entries;
    std::optional<Lettrix::CGlyphAttsFlat> m_snapshot;     // what the items were last laid out for
    std::optional<Lettrix::CGlyphAttsFlat> m_sampleAtts;   // what the samples were drawn with
    std::unique_ptr<StoryPreviewChar> m_sampler;   // draws the items' samples, made on first need
    bool m_dirty = true;
    bool m_connected = false;
};
