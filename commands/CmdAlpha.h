#pragma once
// CCmdAlpha: sets the opacity (0 to 255) of the brush fill, the pen fill or both of every selected filled
// object, and the group opacity of selected groups. The old values (a group's opacity, a filled object's look
// under the parts changed) are kept by object ID and given back by finding each object in the document, so undo
// reaches the objects wherever they are now. The command sends
// its own notifications around its changes, inside those of the frame.
#include "attributes/ObjectLook.h"
#include "commands/CmdSelection.h"

#include <map>

class CCmdAlpha : public CCmdSelection {
public:
    static constexpr int kBrushPart = 0x1;
    static constexpr int kPenPart = 0x2;

    // An alpha outside 0..255 is a failed check; such a command is refused and changes nothing.
    CCmdAlpha(int alpha, int parts, bool toText);
    CCmdAlpha(const CCmdAlpha& other);

    // ---- OCCmd ----
    // "Transparency (n%)": the alpha as a percentage, rounded to the nearest, halves up.
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    CPtr<OCCmd> Clone() const override;

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The percentage the undo text shows for an alpha.
    static int AlphaPercent(int alpha);

private:
    // The redraw of the selection's area that ends each step.
    static void RedrawSelectionArea(CSelection& selection);

    qint32 m_parts;
    bool m_toText;
    quint8 m_alpha = 0;
    bool m_valid;
    std::map<quint32, quint8> m_oldGroupAlphas;
    std::map<quint32, CObjectLook> m_oldLooks;
};
