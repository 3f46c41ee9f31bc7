#pragma once
// CAssetLetter: one character of a decorative alphabet: the draw objects of its picture, the character it
// stands for and how it sits in a line of letters. A-Width is the space before the letter's outline box, C-Width
// the space after it and Y-Offset the shift of the box's bottom from the baseline (down the page when positive),
// all in 1/72000 inch. A width missing from the tree is measured from the objects whenever they are read: by
// default neighbouring letters then touch with their visible extents, effects and line widths included.
#include "assets/ObjectListAsset.h"
#include "platform/common/OCUnit.h"

class CAssetLetter : public CObjectListAsset {
    OC_DECLARE_DYNCREATE()
public:
    // A letter for the character, tagged with it in lower case (separators and blanks give no tag).
    explicit CAssetLetter(char16_t character = 0);
    // Character, metrics and flags copied; a copy of the preview; duplicates of the loaded objects.
    CAssetLetter(const CAssetLetter& other);
    ~CAssetLetter() override;

    static constexpr AssetType kAssetType = AssetType::Letter;
    AssetType GetAssetType() const override { return kAssetType; }
    CAssetLetter* Clone() const override { return new CAssetLetter(*this); }

    // Character
    char16_t GetChar() const { return m_char; }
    void SetChar(char16_t character) { m_char = character; }

    // Metrics, in the program's unit (OCUnit type 5). Setting a width leaves its missing-flag as it is.
    const OCUnit& GetAWidth() const { return m_aWidth; }
    const OCUnit& GetCWidth() const { return m_cWidth; }
    const OCUnit& GetYOffset() const { return m_yOffset; }
    void SetAWidth(const OCUnit& width) { m_aWidth = InProgramUnits(width); }
    void SetCWidth(const OCUnit& width) { m_cWidth = InProgramUnits(width); }
    void SetYOffset(const OCUnit& offset) { m_yOffset = InProgramUnits(offset); }
    bool IsAWidthMissing() const { return m_aWidthMissing; }
    bool IsCWidthMissing() const { return m_cWidthMissing; }

    // Objects: one object or a list become the picture (duplicates); both widths are measured again.
    void SetObject(const CPtr<CBaseDo>& object, bool clearFirst);
    // The widths from the objects held now (none are read): A the distance from the render bounds' left edge to the outline's, C
    // from the outline's right edge to the render bounds'. Without objects both are 0.
    void ComputeSideBearings(bool setA, bool setC);

protected:
    void ReadKindValues(IClassProperty* node) override;
    void WriteKindValues(IClassProperty* node) override;
    void OnObjectsRead() override;
    void OnObjectsSet() override;

private:
    static OCUnit InProgramUnits(const OCUnit& value);

    char16_t m_char = 0;
    OCUnit m_aWidth;
    OCUnit m_cWidth;
    OCUnit m_yOffset;
    bool m_aWidthMissing = false;
    bool m_cWidthMissing = false;
};
