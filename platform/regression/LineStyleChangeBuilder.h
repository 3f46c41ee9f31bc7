#pragma once
// GDILineStyleChangeBuilder: a line style and the mask of its attributes that a recorded script sets one by one
// and hands to CreateCmdSetLineStyle. GenerateScript writes the statements that rebuild exactly the masked
// attributes of a style, so a replay merges the same attributes into the same objects.
#include <QByteArray>

#include <memory>

namespace OrvexRegression {
class RecordTarget;
}

namespace OrvexGDI {

class CLineStyle;

class GDILineStyleChangeBuilder {
public:
    // A solid line style and an empty mask.
    GDILineStyleChangeBuilder();
    GDILineStyleChangeBuilder(const GDILineStyleChangeBuilder& other);
    GDILineStyleChangeBuilder& operator=(const GDILineStyleChangeBuilder& other);
    ~GDILineStyleChangeBuilder();

    // False once a style text could not be read.
    bool IsValid() const { return m_style != nullptr; }
    const CLineStyle* GetStyle() const { return m_style.get(); }
    unsigned GetMask() const { return m_mask; }

    // Each setter changes the attribute and adds its bit to the mask.
    // The whole style (its kind, dashes and the kind's own settings) from its stored XML text.
    void SetStyleData(const char* xml);
    void SetWidth(double width);
    void SetJoin(int join);
    void SetCap(int cap);
    void SetMitre(int mitre);
    void SetEdgeSide(int side);
    void SetOffset(double offset);
    void SetBehindFill(bool behind);
    void SetScaleWithObject(bool scale);
    void SetStartLineEnd(int type);
    void SetFinishLineEnd(int type);
    void SetLineEndSettings(bool internalEnds, double scale);
    // Mask bits that no setter stands for (pressure, flow).
    void AddChangeMask(unsigned bits) { m_mask |= bits; }

    // The statements, each on its own line indented by indent tabs, that set up the builder called name from the
    // attributes of style under mask. False when the style cannot be written.
    static bool GenerateScript(OrvexRegression::RecordTarget& target, const QByteArray& name, const CLineStyle& style,
                               unsigned mask, int indent, QByteArray& out);

private:
    // Changes the style and adds bit to the mask; nothing once the builder is invalid.
    template <class Change>
    void Apply(unsigned bit, Change&& change);

    std::unique_ptr<CLineStyle> m_style;
    unsigned m_mask = 0;
};

} // namespace OrvexGDI

// The builder scripts start from: a solid line and an empty mask.
OrvexGDI::GDILineStyleChangeBuilder MakeScriptLineStyleBuilder();
