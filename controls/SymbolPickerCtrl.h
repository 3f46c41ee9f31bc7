#pragma once
// SymbolPickerCtrl: the grid of every character of a font (Unicode view) or every glyph (glyph view), as many
// columns as fit, a vertical scroll bar when the rows do not, and the keyboard to move the current cell. Only
// the visible rows are drawn, so faces with tens of thousands of glyphs scroll as fast as small ones. The font,
// its character set and its Unicode map belong to the dialog.
#include "controls/SymbolCtrlBase.h"

#include <memory>

class CFontCharSet;
class FontListItem;
class OCTrueTypeUnicodeCMap;
class QScrollBar;
class SymbolGlyphFace;

class SymbolPickerCtrl : public SymbolCtrlBase {
public:
    static constexpr int kScrollBarId = 1001;
    static constexpr int kWheelRows = 3;

    explicit SymbolPickerCtrl(QWidget* parent = nullptr);
    ~SymbolPickerCtrl() override;

    // Makes the scroll bar and lays out.
    void Init();
    // A null font empties the grid; mapLoaded says whether map holds the face's Unicode map. The current
    // character (or glyph, in glyph view) is kept where the new font has it.
    void SetFont(const FontListItem* font, const CFontCharSet* table, const OCTrueTypeUnicodeCMap* map,
                 bool mapLoaded);
    const FontListItem* GetFontItem() const { return m_font; }
    void SetGlyphMode(bool glyphs);
    bool IsGlyphMode() const { return m_glyphMode; }
    // Selects the character's cell (the next the font has when it lacks it), scrolling its row to the top when
    // asked; the current character.
    char16_t SelectChar(char32_t ch, bool scroll);
    void SetCellSize(int width, int height);
    // The three line heights characters are tried in, biggest first (rebuilt after a cell size or font change).
    void MakeFonts();
    QRect GetGridRect() const;

    // Inspect
    int GetCellCount() const;
    int GetColumns() const { return m_columns; }
    int GetTotalRows() const { return m_totalRows; }
    int GetTopRow() const { return m_topRow; }
    int GetVisibleRows() const { return m_visibleRows; }
    bool HasScrollBar() const;
    char16_t GetCurrentChar() const { return m_currentChar; }
    // The line height a cell's character is drawn at; 0 without a font.
    int GetNormalHeight() const { return m_normalHeight; }
    int GetMediumHeight() const { return m_mediumHeight; }
    int GetSmallHeight() const { return m_smallHeight; }

    void SetCurrent(int index) override;
    int GetCurrent() const override { return m_current; }
    QRect GetCellRect(int index) const override;
    int HitTest(const QPoint& point) const override;
    bool GetSymbol(InsertSymbol& symbol) const override;
    void ScrollTo(int row);
    void Layout();

protected:
    void Draw(cairo_t* cr, const QRect& clip) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int cellOf(char32_t ch) const;
    // The top row that keeps row visible, clamped to the rows there are.
    int topKeeping(int row) const;
    unsigned glyphAt(int index) const;

    QScrollBar* m_scrollBar = nullptr;
    int m_columns = 1;
    int m_totalRows = 1;
    int m_topRow = 0;
    int m_visibleRows = 16;
    bool m_glyphMode = false;
    int m_current = -1;
    char16_t m_currentChar = 0;
    const FontListItem* m_font = nullptr;
    const CFontCharSet* m_table = nullptr;
    const OCTrueTypeUnicodeCMap* m_map = nullptr;
    bool m_mapLoaded = false;
    std::unique_ptr<SymbolGlyphFace> m_face;
    int m_normalHeight = 0;
    int m_mediumHeight = 0;
    int m_smallHeight = 0;
};
