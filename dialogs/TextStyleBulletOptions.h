#pragma once
// TextStyleBulletOptions: the "Bullets and Numbering" page of the Text Style dialog. A "Style:" combo chooses
// bullets or numbers; each style has a presets subpage and a format subpage, and the "Details"/"Preset" button
// switches between them. Values set on one subpage carry over to the next one shown. The page writes the
// paragraph's list with the indents that go with it.
#include "dialogs/TextStylesOptionsManagerPage.h"

#include <memory>
#include <vector>

class BulletOptionsPage;

class TextStyleBulletOptions : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7119;
    static constexpr int kStyleComboId = 5179;
    static constexpr int kDetailsId = 3307;
    static constexpr int kSubpageFrameId = 5180;
    // Items of the "Style:" combo.
    static constexpr int kBulletItem = 0;
    static constexpr int kNumberItem = 1;

    TextStyleBulletOptions(CVantilDoc* owner, TextStyleOptionsManager* manager);
    ~TextStyleBulletOptions() override;

    // Shows the item's presets or format subpage; with transfer the values the current subpage holds go to it.
    void ShowSubpage(int item, bool presets, bool transfer);
    // What the "Style:" combo and the "Details"/"Preset" button do.
    void ChooseStyle(int item);
    void ToggleDetails();

    // ---- Inspect ----
    BulletOptionsPage* GetCurrentSubpage() const { return m_current; }
    bool IsPresetsShown() const { return m_presetsShown; }
    int GetCurrentItem() const { return m_currentItem; }
    // The item's format or presets subpage; null before the window exists.
    BulletOptionsPage* GetSubpage(int item, bool presets) const;

    // Subpages make their thumbnails and samples only while the page shows.
    bool IsShowing() const { return m_showing; }

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;
    BOOL DestroyWindow() override;

protected:
    BOOL OnInitDialog() override;

private:
    struct Item {
        BulletOptionsPage* format;
        BulletOptionsPage* presets;
    };
    void showButton();

    std::vector<std::unique_ptr<BulletOptionsPage>> m_subpages;
    std::vector<Item> m_items;
    BulletOptionsPage* m_current = nullptr;
    int m_currentItem = -1;
    bool m_presetsShown = false;
    bool m_showing = false;
};
