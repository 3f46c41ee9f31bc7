#pragma once
// CCmdTranslate: moves each selected object by an offset; the selection's reference point stays.
#include "commands/CmdTransformBase.h"
#include "platform/geom/O2DLtTranslate.h"

class CCmdTranslate : public CCmdTransformBase {
public:
    explicit CCmdTranslate(const O2DLtTranslate& offset);
    CCmdTranslate(const CCmdTranslate& other);
    ~CCmdTranslate() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    void moveBy(CSelection& selection, const O2DLtGeneral& offset);

    O2DLtTranslate m_offset;
};
