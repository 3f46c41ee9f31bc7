#pragma once
// The paragraph pages of the Text Style dialog: Alignment and Spacing (alignment, indents, line spacing, space
// around), Justification (word and letter spacing limits), Breaks (keeping lines together), Tabs (the default
// interval and the stops) and Drop Cap. Each holds the values it shows in a paragraph delta of its own (Drop
// Cap in plain members); a value the delta lacks shows as unknown. Lengths show in points.
#include "dialogs/TextStylesOptionsManagerPage.h"
#include "platform/kernel/Ptr.h"
#include "platform/textengine/TabStops.h"

#include <QStringList>

#include <vector>

namespace Lettrix {
class CParaAttsDelta;
} // namespace Lettrix

class PFOptionsSpacing : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7105;
    static constexpr int kSpecialComboId = 5025;
    static constexpr int kAlignComboId = 5026;
    static constexpr int kLineSpacingComboId = 5027;
    static constexpr int kFactorEditId = 5029;
    static constexpr int kBaselineId = 5030;
    static constexpr int kAdvancesId = 5031;
    static constexpr int kResultLabelId = 5032;
    static constexpr int kSpecialEditId = 5040;
    static constexpr int kRightEditId = 5041;
    static constexpr int kLeftEditId = 5042;
    static constexpr int kBeforeEditId = 5043;
    static constexpr int kAfterEditId = 5044;
    static constexpr int kLengthEditId = 5045;
    static constexpr int kPercentEditId = 5046;
    // The spin buttons of the fields, each beside its own.
    static constexpr int kFactorSpinId = 5028;
    static constexpr int kLeftSpinId = 5033;
    static constexpr int kRightSpinId = 5034;
    static constexpr int kBeforeSpinId = 5036;
    static constexpr int kAfterSpinId = 5037;
    static constexpr int kLengthSpinId = 5038;
    static constexpr int kPercentSpinId = 5039;
    static constexpr int kSpecialSpinId = 5047;
    // Line-spacing forms of the combo.
    enum LineForm { Single, OneAndHalf, Double, Triple, Multiple, PointsizePercent, AtLeast, Exactly };

    PFOptionsSpacing(CVantilDoc* owner, TextStyleOptionsManager* manager);
    ~PFOptionsSpacing() override;
    const Lettrix::CParaAttsDelta& GetDelta() const { return *m_delta; }
    int GetSingleLineHeight() const { return m_singleLine; }

    // ---- What the controls do ----
    void ChooseAlignment(int index);
    void ChooseSpecial(int index);
    void CommitSpecial();
    void CommitLeft();
    // Right indent, space before and after.
    void CommitLength(int editId);
    void ChooseLineForm(int index);
    void CommitLineValue(int editId);
    void ClickBox(int id);
    // The line spacing the values give (text units); with atLeast mode 1 counts the single line as a minimum.
    // -1 when unknown.
    double EffectiveLineSpacing(bool atLeast) const;

    BOOL OnSetActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;
    void LoadGlyphAtts(const Lettrix::CGlyphAttsFlat& flat) override;

protected:
    BOOL OnInitDialog() override;

private:
    void showValues();
    void showLineSpacing();
    void showLineInputs();
    void showResult();

    CPtr<Lettrix::CParaAttsDelta> m_delta;
    int m_singleLine = 0;
    double m_fontSize = 0.0;
    bool m_showing = false;
};

class PFOptionsJustify : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7104;
    // The six fields, in the order minimum, maximum, optimum, last line minimum, letter minimum, letter maximum.
    static constexpr int kFieldIds[6] = {5013, 5015, 5017, 5019, 5021, 5023};
    // The spin button beside each field: its id follows the field's.
    static constexpr int kSpinIds[6] = {5014, 5016, 5018, 5020, 5022, 5024};

    PFOptionsJustify(CVantilDoc* owner, TextStyleOptionsManager* manager);
    ~PFOptionsJustify() override;
    const Lettrix::CParaAttsDelta& GetDelta() const { return *m_delta; }

    void CommitField(int id);
    // A step of the field's spin button: one percent up or down within the field's range, committed at once.
    void StepField(int id, bool up);

    BOOL OnSetActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;

protected:
    BOOL OnInitDialog() override;

private:
    void attachSpin(int field);

    CPtr<Lettrix::CParaAttsDelta> m_delta;
};

class PFOptionsBreaks : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7102;
    static constexpr int kKeepTogetherId = 4999;
    static constexpr int kKeepWithNextId = 5001;
    static constexpr int kWidowControlId = 5002;
    static constexpr int kBreakBeforeId = 5003;

    PFOptionsBreaks(CVantilDoc* owner, TextStyleOptionsManager* manager);
    ~PFOptionsBreaks() override;
    const Lettrix::CParaAttsDelta& GetDelta() const { return *m_delta; }

    void ClickBox(int id);

    BOOL OnSetActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;

protected:
    BOOL OnInitDialog() override;

private:
    void showBoxes();
    CPtr<Lettrix::CParaAttsDelta> m_delta;
};

class TextStyleTabOptions : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7111;
    static constexpr int kListId = 5095;
    static constexpr int kIntervalId = 5097;
    static constexpr int kPositionId = 5098;
    static constexpr int kAddId = 5099;
    static constexpr int kClearId = 3007;
    static constexpr int kClearAllId = 5009;
    static constexpr int kClearedTextId = 5111;
    static constexpr int kOtherCharId = 5110;
    static constexpr int kIntervalSpinId = 5096;
    static constexpr int kOtherCharSpinId = 5093;
    // Alignment radios (left, centre, right, decimal) and leader radios (none, dots, dashes, line, double, other).
    static constexpr int kAlignIds[4] = {5106, 5108, 5107, 5109};
    static constexpr int kLeaderIds[6] = {5100, 5101, 5102, 5103, 5104, 5105};

    TextStyleTabOptions(CVantilDoc* owner, TextStyleOptionsManager* manager);
    ~TextStyleTabOptions() override;

    const std::vector<Lettrix::CTabStop>& GetStops() const { return m_stops; }
    int GetInterval() const { return m_interval; }
    int GetSelected() const { return m_selected; }
    QString GetClearedText() const;
    char16_t GetOtherChar() const { return m_otherChar; }

    // ---- What the controls do ----
    void TypePosition(const QString& text);
    void Add();
    void Clear();
    void ClearAll();
    void Select(int index);
    void ChooseAlignment(int alignment);
    void ChooseLeader(int index);
    void TypeOtherChar(const QString& text);
    // One step of the other-leader spin (+1 up, -1 down), skipping "-" and ".".
    void StepOtherChar(int direction);
    void CommitInterval();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;

protected:
    BOOL OnInitDialog() override;

private:
    // The entry at the typed position; -1 for none.
    int matchTyped() const;
    void refresh();
    void fillList();
    void setOtherChar(char16_t ch);

    int m_interval = 0;
    std::vector<Lettrix::CTabStop> m_stops;
    int m_selected = -1;
    int m_newAlignment = 0;
    int m_newLeader = 0;
    char32_t m_newLeaderChar = U' ';
    char16_t m_otherChar = u'!';
    int m_clearedState = 0;
    QStringList m_cleared;
    bool m_showing = false;
};

class TextStyleDropCap : public TextStylesOptionsManagerPage {
public:
    static constexpr UINT kTemplateId = 7106;
    static constexpr int kTypeIds[3] = {5048, 5049, 5050};   // none, dropped, raised
    static constexpr int kDistanceId = 5051;
    static constexpr int kDistanceSpinId = 5053;
    static constexpr int kLinesId = 5052;
    static constexpr int kInMarginId = 4221;

    TextStyleDropCap(CVantilDoc* owner, TextStyleOptionsManager* manager);
    ~TextStyleDropCap() override;
    int GetType() const { return m_type; }
    int GetLines() const { return m_lines; }
    int GetDistance() const { return m_distance; }
    bool GetInMargin() const { return m_inMargin; }

    // Takes the controls' values and greys the cap's own pages while there is no cap.
    void TakeValues();

    BOOL OnSetActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;

protected:
    BOOL OnInitDialog() override;

private:
    void showValues();
    void refresh();

    int m_type = 0;
    int m_lines = 3;
    int m_distance = 0;
    bool m_inMargin = false;
    bool m_showing = false;
};
