#pragma once
// TextStyleBulletNumbers: the format subpage of numbers. It edits a numbered list of one level: the number
// format, the separators around the number, the start value (typed and shown in the format), the number's font,
// size and colour, its alignment, whether numbering restarts at the paragraph, and where the number, the tab
// after it and the text stand.
#include "dialogs/BulletOptionsPage.h"
#include "dialogs/ListPositionField.h"
#include "platform/textengine/GlyphString.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace Lettrix {
class CListAtt;
} // namespace Lettrix

class TextStyleBulletNumbers : public BulletOptionsPage {
public:
    static constexpr UINT kTemplateId = 7121;
    static constexpr int kFormatId = 5171;
    static constexpr int kSeparatorId = 5181;
    static constexpr int kStartEditId = 5169;
    static constexpr int kStartSpinId = 5170;
    static constexpr int kNumberAtId = 5174;
    // The spinners beside the three positions.
    static constexpr int kNumberAtSpinId = 5173;
    static constexpr int kTabStopSpinId = 5177;
    static constexpr int kTextIndentSpinId = 5175;
    static constexpr int kTabStopId = 3034;
    static constexpr int kTextIndentId = 5176;
    static constexpr int kFontId = 5074;
    static constexpr int kSizeId = 5076;
    static constexpr int kColourId = 5182;
    static constexpr int kRestartId = 5160;
    static constexpr int kAlignId = 5164;
    // The number gap every list this page writes has.
    static constexpr int kNumberGap = 750;

    explicit TextStyleBulletNumbers(TextStyleBulletOptions* container);
    ~TextStyleBulletNumbers() override;

    // The separators offered, "None" first.
    static QStringList Separators();
    // The engine's number format of a format index (index 0: no numbering, shown as format 0); the index of a
    // format, 0 for one the page does not offer.
    static int FormatOfIndex(int index);
    static int IndexOfFormat(int format);
    // The label a separator text makes around the number field.
    static Lettrix::CGlyphString LabelOf(const QString& separator);

    // ---- What the controls do ----
    void ChooseFormat(int index);
    void TypeStart(const QString& text);
    void StepStart(int position);
    void ChooseFont(const QString& face);
    void TakeValues();
    void TakeSize();
    void ChooseColour();

    // ---- Inspect ----
    // The field of a position (kNumberAtId, kTabStopId, kTextIndentId); null for any other id.
    ListPositionField* GetPositionField(int id) const;
    int GetFormatIndex() const { return m_formatIndex; }
    QString GetSeparator() const { return m_separator; }
    int GetStart() const { return m_start; }
    int GetAlignment() const { return m_align; }
    bool GetRestart() const { return m_restart; }
    int GetNumberPosition() const { return m_positions.GetLabel(); }
    int GetTabStop() const { return m_positions.GetTab(); }
    int GetTextIndent() const { return m_positions.GetText(); }
    const Lettrix::CGlyphAttsDelta* GetNumberFont() const { return m_font.get(); }

    BOOL OnSetActive() override;
    void LoadParaAtts(const Lettrix::CParaAttsFlat& flat) override;
    void SaveParaAtts(Lettrix::CParaAttsFlat& flat) override;
    bool CanShowList(const Lettrix::CParaAttsFlat& flat) const override;

protected:
    BOOL OnInitDialog() override;

private:
    void loadFrom(const Lettrix::CListAtt* att);
    void showValues();
    void enableForFormat();
    // Writes the start value in the current format and moves the spin to it.
    void showStart();

    // Number position, tab stop and text indent, measured in the project's unit.
    ListPositions m_positions {kNumberAtId, kTabStopId, kTextIndentId};
    int m_start = 1;
    int m_align = 0;
    bool m_restart = false;
    int m_formatIndex = 0;
    QString m_separator;
    CPtr<Lettrix::CGlyphAttsDelta> m_font;
    OUIColourButton* m_colour = nullptr;
    bool m_initialised = false;
    bool m_showing = false;
};
