#pragma once
// CCmdSetLineStyle: merges the attributes of a line style named by a mask (weight, dash, caps, joins, line
// behind fill, scaling with the object, ...) into the line of every selected object; containers pass it on to
// their children. Each filled object's whole line style is recorded first (its look's line) and given back
// whole by undo.
// Slider and spin-box streams fold into one step: weight changes always, other changes when they set the same
// values again.
#include "commands/CmdSelection.h"
#include "commands/LookRecord.h"

#include <memory>
#include <vector>

namespace OrvexGDI {
class CLineStyle;
}

class CCmdSetLineStyle : public CCmdSelection {
public:
    CCmdSetLineStyle(const OrvexGDI::CLineStyle& style, unsigned mask);
    // The new style and the mask, not the recorded styles.
    CCmdSetLineStyle(const CCmdSetLineStyle& other);
    ~CCmdSetLineStyle() override;

    // ---- OCCmd ----
    // By mask: "Line Weight", "Line behind fill", "Scale lines with ...", else "Line Style".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    // Same class on the same objects, the same mask, and a weight change or equal styles under the mask.
    bool CanMerge(const OCCmd* next) const override;
    // The new style becomes a copy of the other's.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;
    // A line-style builder set up from the masked attributes, then the command on the selection.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // Inspect
    unsigned GetMask() const { return m_mask; }
    const OrvexGDI::CLineStyle& GetStyle() const { return *m_style; }
    size_t GetRecordedCount() const { return m_oldLooks.GetCount(); }

private:
    std::unique_ptr<OrvexGDI::CLineStyle> m_style;
    quint32 m_mask;
    CLookRecord m_oldLooks;
};
