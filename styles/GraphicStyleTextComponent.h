#pragma once
// The graphic style's text attributes (kind 3): the fill, face, size, weight, slant, underline and alignment of
// an object's text. They are read from the object's text at the start of its selection and given to the whole
// text through the text engine's commands, after the rest of the style has reached the object's look (so that a
// fill the style gives a text object does not cover the text fill). The text fill is held fitted to the default
// control rectangle, as the other fills are.
#include "styles/GraphicStyleComponent.h"

#include "platform/win/Rect.h"

#include <QString>

namespace OrvexGDI {
class CFill;
}

class CGraphicStyleTextComponent : public CGraphicStyleComponent {
public:
    static constexpr int kFill = 18, kFont = 19, kSize = 20, kBold = 21, kItalic = 22, kUnderline = 23,
                         kAlignment = 24;
    static constexpr int kDefaultSize = 12000;

    explicit CGraphicStyleTextComponent(CGraphicStyle* owner);
    ~CGraphicStyleTextComponent() override;

    std::unique_ptr<CGraphicStyleComponent> Clone() const override;
    int GetKind() const override { return 3; }
    // The text is changed through its own commands, not through the look.
    LookMask GetLookParts() const override { return {}; }
    void ApplyTo(GraphicStyleTarget&) const override {}
    void ApplyToObject(CBaseDo& object) const override;
    void CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source) override;
    void UpdateMaskFromEnable() override;
    void GetProperties(IClassProperty* node) const override;
    void SetProperties(IClassProperty* node) override;

    // Keeps a copy of fill fitted from source onto the default control rectangle, and masks it.
    void SetTextFill(const OrvexGDI::CFill& fill, const CRect& source);
    const OrvexGDI::CFill& GetTextFill() const { return *m_fill; }
    // Each setter masks its id.
    const QString& GetFont() const { return m_font; }
    void SetFont(const QString& face);
    // In 1/1000 point.
    int GetSize() const { return m_size; }
    void SetSize(int size);
    bool IsBold() const { return m_bold; }
    void SetBold(bool on);
    bool IsItalic() const { return m_italic; }
    void SetItalic(bool on);
    bool IsUnderlined() const { return m_underline; }
    void SetUnderline(bool on);
    // 0 left, 1 centre, 2 right, 3 justify (4 forced justify).
    int GetAlignment() const { return m_alignment; }
    void SetAlignment(int align);

private:
    CGraphicStyleTextComponent(const CGraphicStyleTextComponent& other);

    std::unique_ptr<OrvexGDI::CFill> m_fill;
    QString m_font = QStringLiteral("Times New Roman");
    int m_size = kDefaultSize;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    int m_alignment = 0;
};
