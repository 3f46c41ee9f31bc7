#pragma once
// TextStyleBulletDetails: the format subpage of bullets. A row of seven cells (the first meaning no bullet)
// offers the bullet; the symbol dialog, the size and the colour set its look; three fields place the bullet, the
// tab after it and the text. The six bullet cells act as a recent list: a paragraph's bullet that no cell holds
// enters the first one and pushes the others along, for as long as the dialog is open.
#include "dialogs/BulletOptionsPage.h"
#include "dialogs/ListPositionField.h"

#include <array>
#include <memory>

class OUIColourButton;

namespace Lettrix {
class CListAtt;
} // namespace Lettrix

class TextStyleBulletDetails : public BulletOptionsPage {
public:
    static constexpr UINT kTemplateId = 7120;
    static constexpr int kFirstCellId = 5183;
    static constexpr int kEntryCount = 7;
    static constexpr int kBulletIndentId = 5191;
    // The spinners beside the three positions.
    static constexpr int kBulletIndentSpinId = 5190;
    static constexpr int kTabStopSpinId = 5177;
    static constexpr int kTextIndentSpinId = 5175;
    static constexpr int kTabStopId = 3034;
    static constexpr int kTextIndentId = 5176;
    static constexpr int kSymbolId = 5167;
    static constexpr int kSizeId = 5076;
    static constexpr int kColourId = 5182;

    // One cell: the bullet's character (0 for a bare glyph or none), its glyph index (-1 for a character) and
    // its font, size and colour.
    struct Entry {
        CPtr<Lettrix::CGlyphAttsDelta> font;
        char16_t code = 0;
        int glyphIndex = -1;
    };

    explicit TextStyleBulletDetails(TextStyleBulletOptions* container);
    ~TextStyleBulletDetails() override;

    // ---- What the controls do ----
    void SelectEntry(int index);
    void TakeValues();
    void TakeSize();
    void ChooseColour();
    void ChooseSymbol();

    // ---- Inspect ----
    // The field of a position (kBulletIndentId, kTabStopId, kTextIndentId); null for any other id.
    ListPositionField* GetPositionField(int id) const;
    const Entry& GetEntry(int index) const { return m_entries[std::size_t(index)]; }
    int GetSelected() const { return m_selected; }
    int GetBulletPosition() const { return m_positions.GetLabel(); }
    int GetTabStop() const { return m_positions.GetTab(); }
    int GetTextIndent() const { return m_positions.GetText(); }
    // The cell that holds the list level's bullet; one that none holds is moved into cell 1 first.
    int EntryFor(const Lettrix::CListAtt* att);

    BOOL OnSetActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;
    bool CanShowList(const Lettrix::CParaAttsFlat& flat) const override;

protected:
    BOOL OnInitDialog() override;

private:
    class Cell;
    void showValues();
    void enableFields();
    void redrawCells();

    std::array<Entry, kEntryCount> m_entries;
    std::array<Cell*, kEntryCount> m_cells {};
    OUIColourButton* m_colour = nullptr;
    // Bullet position, tab stop and text indent, measured in the project's unit.
    ListPositions m_positions {kBulletIndentId, kTabStopId, kTextIndentId};
    int m_selected = 0;
    bool m_showing = false;
};
