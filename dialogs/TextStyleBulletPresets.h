#pragma once
// TextStyleBulletPresets: the presets subpage of bullets (kind 0) or numbers (kind 1): six thumbnails, "None"
// and five presets, and the chosen one applied to the paragraph. A list that matches no preset can be stored
// into a preset by clicking its thumbnail (after a question), and a changed preset reset to its default; both
// are saved to the preferences at once.
#include "dialogs/BulletOptionsPage.h"
#include "text/ListPresetSet.h"

#include <array>

class QButtonGroup;
class StoryPreviewButton;

namespace Lettrix {
class CParaAttsDelta;
} // namespace Lettrix

class TextStyleBulletPresets : public BulletOptionsPage {
public:
    static constexpr UINT kTemplateId = 7117;
    static constexpr int kCellIds[CListPresetSet::kPresetCount] = {3317, 5155, 5156, 5157, 5158, 5159};
    static constexpr int kResetId = 3150;
    static constexpr int kLevelLabelId = 5163;
    static constexpr int kLevelEditId = 5161;
    static constexpr int kLevelSpinId = 5162;
    static constexpr int kRestartId = 5160;

    TextStyleBulletPresets(TextStyleBulletOptions* container, int kind);
    ~TextStyleBulletPresets() override;

    // ---- What the controls do ----
    // A click on a thumbnail; may ask whether to store the paragraph's own list in that preset.
    void ClickThumbnail(int index);
    // A double click: the choice ends the dialog as OK does.
    void DoubleClickThumbnail(int index);
    void Reset();
    void ClickRestart();

    // ---- Inspect ----
    int GetKind() const { return m_set.GetKind(); }
    // The chosen preset; -1 when none matches the paragraph.
    int GetCurrentIndex() const { return m_index; }
    bool GetRestart() const { return m_restart; }
    const CListPresetSet& GetPresets() const { return m_set; }
    // The paragraph's own list when it matches no preset and is of this kind; null otherwise.
    const Lettrix::CParaAttsDelta* GetCurrentList() const { return m_currentList.get(); }
    StoryPreviewButton* GetThumbnail(int index) const { return m_thumbnails[std::size_t(index)]; }

    BOOL OnSetActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;
    bool CanShowList(const Lettrix::CParaAttsFlat& flat) const override;

private:
    class DoubleClicks;
    void makeThumbnails();
    void drawThumbnail(int index);
    void showValues();
    void enableControls();

    CListPresetSet m_set;
    CPtr<Lettrix::CParaAttsDelta> m_currentList;
    std::array<StoryPreviewButton*, CListPresetSet::kPresetCount> m_thumbnails {};
    QButtonGroup* m_group = nullptr;   // a child of the page's window
    int m_leftIndent = 0;
    int m_firstOffset = 0;
    int m_index = 0;
    bool m_restart = false;
    bool m_initialised = false;
};
