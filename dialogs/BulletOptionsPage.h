#pragma once
// BulletOptionsPage: a subpage of the Bullets and Numbering page (a presets page or a format page). It tells the
// container whether it can show a paragraph's list, and keeps the list preview the subpages share: three list
// paragraphs between two tab-only ones, showing the list with the values the subpage holds.
#include "dialogs/TextStylesOptionsManagerPage.h"

#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"

#include <array>
#include <optional>

class OUIColourButton;
class QComboBox;
class StoryPreviewPara;
class TextStyleBulletOptions;

namespace Lettrix {
class CGlyphAttsDelta;
} // namespace Lettrix

class BulletOptionsPage : public TextStylesOptionsManagerPage {
public:
    // The placeholder of the list preview.
    static constexpr int kListPreviewId = 5000;

    // The container's document and dialog become the subpage's.
    BulletOptionsPage(TextStyleBulletOptions* container, UINT templateId);
    ~BulletOptionsPage() override;

    TextStyleBulletOptions* GetContainer() const { return m_container; }
    // Whether the subpage can represent the paragraph's list.
    virtual bool CanShowList(const Lettrix::CParaAttsFlat& flat) const = 0;
    // Shows the effective attributes overwritten by the subpage's values in the list preview, made the first time.
    void UpdateListPreview();
    StoryPreviewPara* GetListPreview() const { return m_listPreview; }

    // The list levels of the three sample paragraphs: a multi-level list shows the paragraph's level between
    // the one above and the one below; any other list shows its level three times.
    static std::array<int, 3> SampleLevels(const Lettrix::CParaAttsFlat& flat);

    // ---- The label's font size and colour, shared by the format subpages ----
    // The standard point sizes in the combo's list.
    static void FillSizeCombo(QComboBox* combo);
    // The combo's size into a copy of font that replaces it: a size (1 to 2000 pt) is set, an empty field
    // removes it, other text changes nothing.
    static void TakeSizeInto(const QComboBox* combo, CPtr<Lettrix::CGlyphAttsDelta>& font);
    // Shows the size font holds, or nothing.
    static void ShowSize(QComboBox* combo, const Lettrix::CGlyphAttsDelta* font);
    // The colour of the label's fill, or none.
    static std::optional<COLORREF> ColourOf(const Lettrix::CGlyphAttsDelta* font);
    static void ShowColour(OUIColourButton* button, const Lettrix::CGlyphAttsDelta* font);
    // Opens the colour flyout under button; a chosen colour fills the label, no colour removes the fill, closing
    // the flyout with the mouse changes nothing. Whether font changed.
    bool PickColour(QWidget* button, CPtr<Lettrix::CGlyphAttsDelta>& font);

private:
    TextStyleBulletOptions* m_container;
    StoryPreviewPara* m_listPreview = nullptr;   // a child of the placeholder
};
