#pragma once
// The character pages of the Text Style dialog: Font (the face, size, weight and slant, capitals, position,
// underline, strikeout and three font-feature switches) and Spacing (letter spacing, baseline shift, width,
// kerning and slant). Each serves the text's own characters (mode 0) and the characters of a paragraph's drop
// cap (mode 1), whose values live in the paragraph attributes; the Font page also serves the initial words of a
// paragraph (mode 3). A page shows exactly what its own delta holds: a value it lacks shows as unknown (an empty
// field, no list selection, a half-checked box).
#include "dialogs/TextStylesOptionsManagerPage.h"
#include "platform/kernel/Ptr.h"

#include <optional>
#include <vector>

class StoryPreviewChar;

namespace Lettrix {
class CGlyphAttsDelta;
} // namespace Lettrix

// One line of the Font page's style list.
struct TextStyleFontStyle {
    int weight = 400;
    bool italic = false;
    bool synthetic = false;
    friend bool operator==(const TextStyleFontStyle&, const TextStyleFontStyle&) = default;
};
// The styles offered for a family with these native faces (weight, italic): each native face, a synthetic
// italic after an upright face without one, and synthetic bold faces when the family has none of 600 or more;
// sorted by weight, upright first.
std::vector<TextStyleFontStyle> TextStyleFontStyles(const std::vector<TextStyleFontStyle>& natives);
// The native faces of an installed family; nothing when the family is not installed.
std::optional<std::vector<TextStyleFontStyle>> TextStyleNativeFaces(const QString& family);
// "Bold Italic", "Regular", "Italic (synth)" ...
QString TextStyleFontStyleText(const TextStyleFontStyle& style);

class TextStyleOptionsFont : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7108;
    static constexpr int kModeCharacter = 0;
    static constexpr int kModeDropCap = 1;
    static constexpr int kModeInitialWords = 3;
    // Controls.
    static constexpr int kFaceId = 5074;
    static constexpr int kSizeId = 5076;
    static constexpr int kStyleListId = 5077;
    static constexpr int kAllCapsId = 5080;
    static constexpr int kSmallCapsId = 5004;
    static constexpr int kSuperscriptId = 5081;
    static constexpr int kSubscriptId = 5082;
    static constexpr int kUnderlineId = 5083;
    static constexpr int kStrikeoutId = 5084;
    static constexpr int kLigaturesId = 5086;
    static constexpr int kFractionsId = 5087;
    static constexpr int kDefaultFeaturesId = 5088;
    static constexpr int kPreviewId = 5073;
    static constexpr int kTextFillId = 5078;
    static constexpr int kHighlightFillId = 5079;   // hidden

    TextStyleOptionsFont(CVantilDoc* owner, TextStyleOptionsManager* manager, int fontMode);
    ~TextStyleOptionsFont() override;

    int GetFontMode() const { return m_fontMode; }
    // What the page shows.
    const Lettrix::CGlyphAttsDelta& GetDelta() const { return *m_delta; }
    // The sample of the text with the page's values; null before the page's window exists.
    const StoryPreviewChar* GetPreview() const { return m_preview; }

    // ---- What the controls do (the controls call these; tests may too) ----
    // A family chosen from the font box: its name and its character set, pitch and clip precision when it is
    // installed; the style list follows.
    void ChooseFace(const QString& face);
    // Text typed in the font box: taken only when it names an entry exactly.
    void TypeFace(const QString& text);
    // Reads the size box: a size stores it, an empty box removes it, a refused one is shown again.
    void CommitSize();
    void ChooseStyle(int row);
    void ClickBox(int id);
    // A fill button (text or highlight): the colour flyout under it; a colour chosen becomes the text's fill,
    // the no-colour cell an empty fill, and a flyout closed without a choice changes nothing.
    void ChooseFill(int id);
    // The colour a fill button shows; none for no fill or no colour.
    std::optional<COLORREF> GetFillColour(int id) const;

    BOOL OnSetActive() override;
    void OnOK() override;
    void LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat) override;
    void SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat) override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;

protected:
    BOOL OnInitDialog() override;

private:
    void showValues();
    void showBoxes();
    void showFills();
    void fillStyles();
    void updatePreview();

    StoryPreviewChar* m_preview = nullptr;   // a child of the page's window
    int m_fontMode;
    int m_dropCapType = 0;
    CPtr<Lettrix::CGlyphAttsDelta> m_delta;
    std::vector<TextStyleFontStyle> m_styles;
    bool m_showing = false;
};

class TextStyleOptionsCharSpacing : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7107;
    static constexpr int kModeCharacter = 0;
    static constexpr int kModeDropCap = 1;
    // Controls.
    static constexpr int kSpacingComboId = 5055;
    static constexpr int kSpacingEditId = 5056;
    static constexpr int kSpacingAbsoluteId = 5058;
    static constexpr int kPositionComboId = 5059;
    static constexpr int kPositionEditId = 5060;
    static constexpr int kWidthComboId = 5062;
    static constexpr int kWidthAbsoluteId = 5063;
    static constexpr int kAutoKernId = 5064;
    static constexpr int kKernEditId = 5065;
    static constexpr int kSpacingSpinId = 5057;
    static constexpr int kPositionSpinId = 5061;
    static constexpr int kKernSpinId = 5066;
    static constexpr int kSlantEditId = 5068;
    static constexpr int kPreviewId = 5073;

    TextStyleOptionsCharSpacing(CVantilDoc* owner, TextStyleOptionsManager* manager, int mode);
    ~TextStyleOptionsCharSpacing() override;

    int GetMode() const { return m_mode; }
    const Lettrix::CGlyphAttsDelta& GetDelta() const { return *m_delta; }
    int GetFontSize() const { return m_fontSize; }
    const StoryPreviewChar* GetPreview() const { return m_preview; }

    // ---- What the controls do ----
    void CommitSpacing();
    void ChooseSpacing(int index);
    void ToggleSpacingAbsolute();
    void CommitPosition();
    void ChoosePosition(int index);
    void CommitKern();
    void ToggleAutoKern();
    void CommitWidth();
    void ToggleWidthAbsolute();
    void CommitSlant();

    // The slant as shown: -a for a up to 180 degrees, 360 - a above.
    static int SlantShown(int degrees);
    // A typed slant (limited to -89..89 degrees) as stored: tenths of a degree, 0..3590, never 900 or 2700.
    static int SlantStored(int typed);

    BOOL OnSetActive() override;
    void LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat) override;
    void SaveGlyphAtts(Lettrix::CGlyphAttsFlat& flat) override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;

protected:
    BOOL OnInitDialog() override;

private:
    void takeValues(const Lettrix::CGlyphAttsDelta& from, bool onlyContained);
    void showValues();
    void showSpacing();
    void showPosition();
    void showKerning();
    void showWidth();
    void showSlant();
    void updatePreview();

    StoryPreviewChar* m_preview = nullptr;   // a child of the page's window
    int m_mode;
    int m_dropCapType = 0;
    int m_fontSize = 12000;
    int m_lastSpacingIndex = 0;
    CPtr<Lettrix::CGlyphAttsDelta> m_delta;
    bool m_showing = false;
};
