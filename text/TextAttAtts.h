#pragma once
// CTextAttAtts: the frame settings of a text attachment (scaling with the object, wrapping, vertical alignment,
// wrap margins, measure). The same record carries a change: callers fill one, say in a mask which fields they
// mean (ChangeMask) and hand both to the attachment, which copies only those.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/WinTypes.h"

#include <cstdint>

class CTextAttAtts : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // The fields a change carries.
    enum ChangeMask : std::uint32_t {
        ChangeAlign = 0x2,
        ChangeScaleWithObject = 0x4,
        ChangeWrapping = 0x8,
        ChangeWrapMargins = 0x10,
        ChangeMeasure = 0x20,
    };
    // The vertical alignment that stands for several different ones after a merge.
    static constexpr std::int32_t kMixedAlign = 5;

    CTextAttAtts() = default;
    CTextAttAtts(const CTextAttAtts& other) : IPropHandler(), OCObject() { CopyFrom(other); }
    CTextAttAtts& operator=(const CTextAttAtts& other)
    {
        CopyFrom(other);
        return *this;
    }

    // Copies every field.
    virtual void CopyFrom(const CTextAttAtts& other);
    // Keeps Align when other's is the same, else marks it mixed; no other field is merged.
    void MergeFrom(const CTextAttAtts& other);

    // Wrapping: 0 wraps at the measure; other values of the engine's column wrapping are kept as they come.
    bool IsWrapping() const { return m_wrapping == 0; }
    void SetWrapping(bool wrap) { m_wrapping = wrap ? 0 : 1; }
    std::int32_t GetWrapping() const { return m_wrapping; }
    void SetWrappingValue(std::int32_t wrapping) { m_wrapping = wrapping; }

    // All four margins at once; the margins as a rectangle, each rounded half away from zero.
    void SetWrapMargins(std::int32_t distance);
    RECT GetWrapMarginsRect() const;

    bool scaleWithObject = false;
    std::int32_t oldAlign = 0;   // copied and kept; nothing reads it
    std::int32_t align = 0;      // vertical: 0 top, 1 centre, 2 bottom, 3 justify
    double wrapLeft = 0.0;
    double wrapTop = 0.0;
    double wrapRight = 0.0;
    double wrapBottom = 0.0;
    std::int32_t measure = 1;    // the width artistic text wraps to, in document units

    // Persistence: values that differ from their defaults (every value when the writer asks). The default of
    // "Wrapping" in files is 1, not the 0 a new record has, so a wrapping record always writes it.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::int32_t m_wrapping = 0;
};
