#pragma once
// InsertSymbolDlg: "Insert Symbol". The user picks one character (or, in glyph view, one glyph) of one font
// from a grid, narrowed by Unicode subset, by a typed hexadecimal code or from the row of recent symbols;
// choosing ends the dialog with IDOK and the symbol as its result. The dialog itself changes nothing. The last
// symbol, the glyph view and the large cells are kept from one opening to the next while the program runs; the
// window's place is kept in the user's settings.
#include "controls/InsertSymbol.h"
#include "controls/SymbolCtrlBase.h"
#include "platform/fonts/UnicodeCMap.h"
#include "platform/ui/OUIResizeDlg.h"
#include "text/FontCharSet.h"

#include <QPointer>

#include <optional>

class QComboBox;
class SymbolHistoryCtrl;
class SymbolPickerCtrl;

class InsertSymbolDlg : public OUIResizeDlg, public SymbolCtrlOwner {
public:
    static constexpr UINT IDD = 7116;
    static constexpr int kFont = 5140;
    static constexpr int kPicker = 5141;
    static constexpr int kCode = 5142;
    static constexpr int kSubset = 5143;
    static constexpr int kInsert = 5144;
    static constexpr int kRecent = 5145;
    static constexpr int kName = 5146;
    static constexpr int kLarge = 5147;
    static constexpr int kUnicode = 5149;
    static constexpr int kGlyphs = 5150;
    static constexpr int kGo = 5151;

    explicit InsertSymbolDlg(QWidget* parent = nullptr);
    ~InsertSymbolDlg() override;

    // The symbol the dialog starts on.
    static void SetLastSymbol(const InsertSymbol& symbol);
    static const InsertSymbol& GetLastSymbol();
    // Forgets what the run kept (the last symbol, glyph view, large cells).
    static void ResetRunState();
    // After IDOK: the chosen symbol.
    const InsertSymbol& GetResult() const { return m_result; }

    // A typed code: "U+20AC" a character, "G+0003" a glyph, bare hexadecimal either by the view; none unless the
    // whole text is one such code from 0 to FFFF.
    struct TypedCode {
        int value = 0;
        bool glyph = false;
    };
    static std::optional<TypedCode> ParseCode(const QString& text, bool glyphView);

    // Handlers, public so that tests act as the person would.
    void OnFontChanged();
    void OnSubsetChosen();
    void OnGo();
    void OnInsert();
    void OnLarge();
    void OnUnicode() { setGlyphView(false, true); }
    void OnGlyphs() { setGlyphView(true, true); }
    void SelectFont(const QString& name);

    SymbolPickerCtrl* GetPicker() const;
    SymbolHistoryCtrl* GetHistory() const;
    const CFontCharSet& GetCharSet() const { return m_table; }
    bool IsMapLoaded() const { return m_mapLoaded; }

    // SymbolCtrlOwner
    void OnSymbolChosen(SymbolCtrlBase& control, const InsertSymbol& symbol) override;
    void OnSymbolInfo(SymbolCtrlBase& control, const InsertSymbol& symbol) override;
    void OnSymbolCtrlFocus(SymbolCtrlBase& control) override;
    bool IsActiveSymbolCtrl(const SymbolCtrlBase& control) const override;

protected:
    BOOL OnInitDialog() override;

private:
    void makeControls();
    void connectControls();
    void setUpResizing();
    void refreshFonts();
    void setGlyphView(bool glyphs, bool focusPicker);
    void setLarge(bool large);
    QComboBox* fontBox() const;
    QComboBox* subsetBox() const;

    QPointer<SymbolPickerCtrl> m_picker;
    QPointer<SymbolHistoryCtrl> m_history;
    SymbolCtrlBase* m_active = nullptr;
    CFontCharSet m_table;
    OCTrueTypeUnicodeCMap m_map;
    bool m_mapLoaded = false;
    InsertSymbol m_result;
};
