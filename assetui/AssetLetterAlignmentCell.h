#pragma once
// CAssetLetterAlignmentCell: one letter of an alphabet in the letter origin editor's grid, drawn with its
// outline's bottom on the grid's common baseline and moved by its own vertical offset. The cell holds working
// copies of the letter's character and spacing, which the dialog writes back only on OK; the letter itself is
// never changed here. Lengths are document units.
#include "controls/DrawObjectsCell.h"
#include "platform/common/OCUnit.h"

class CAssetLetter;

class CAssetLetterAlignmentCell : public DrawObjectsCell {
public:
    // Takes copies of the letter's objects, its character and its spacing; the letter's own objects are let go.
    explicit CAssetLetterAlignmentCell(CAssetLetter* letter);

    CAssetLetter* GetLetter() const { return m_letter; }
    char16_t GetCharacter() const { return m_character; }
    void SetCharacter(char16_t character) { m_character = character; }
    const OCUnit& GetLeftSpace() const { return m_leftSpace; }
    void SetLeftSpace(const OCUnit& value) { m_leftSpace = value; }
    const OCUnit& GetRightSpace() const { return m_rightSpace; }
    void SetRightSpace(const OCUnit& value) { m_rightSpace = value; }
    const OCUnit& GetYOffset() const { return m_yOffset; }
    void SetYOffset(const OCUnit& value) { m_yOffset = value; }
    const OCUnit& GetBaseline() const { return m_baseline; }
    void SetBaseline(const OCUnit& value) { m_baseline = value; }
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }

    void Draw(QPainter& painter, const QRect& rect, int state) override;
    // The cell's top-left corner with its size times the scale.
    QRect GetObjectsRect(const QRect& rect) const override;

    // Where the picture of width x height goes in a cell drawn at rect with the cell style: centred at its own
    // size (styles 0 and 2 when it fits), otherwise fitted inside the cell less its border and 7 pixels.
    static QRect ContentRect(const QRect& rect, const QSize& picture, int cellStyle);
    // The picture's place for a content rectangle: its outline's bottom on the baseline, moved down by the
    // vertical offset. baselineRow is set to the row of the baseline's guide line.
    QRect PlacedTarget(const QRect& rect, const QRect& content, int* baselineRow);

private:
    CAssetLetter* m_letter;
    OCUnit m_baseline{0.0, {OCUnit::kInternal, 1.0}};
    char16_t m_character = 0;
    OCUnit m_leftSpace{0.0, {OCUnit::kInternal, 1.0}};
    OCUnit m_rightSpace{0.0, {OCUnit::kInternal, 1.0}};
    double m_scale = 1.0;
    OCUnit m_yOffset{0.0, {OCUnit::kInternal, 1.0}};
};
