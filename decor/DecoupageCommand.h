#pragma once
// DecoupageCommand turns every selected ordinary object into a 3D decoupage sheet that holds it as its base, in
// the object's place in its layer or container. Effects that draw only outside the object move to the sheet;
// those that draw inside stay on the base. Sheets already in the selection are left alone. Afterwards the new
// sheets are the selection; undo puts the objects back as they were and selects them again.
//
// RemoveDecoupageCommand turns selected sheets back into their bases, each placed where its sheet showed it.
#include "commands/CmdSelection.h"
#include "platform/geom/O2DLtGeneral.h"

#include <vector>

class CBaseDo;
class CCmdReplaceObject;
class DecoupageDrawObject;
class RemoveLayerEffectsCommand;

class DecoupageCommand : public CCmdSelection {
public:
    DecoupageCommand();
    DecoupageCommand(const DecoupageCommand& other);
    ~DecoupageCommand() override;

    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    bool CanClone() const override { return false; }
    CPtr<OCCmd> Clone() const override;
    bool Merge(OCCmd*) override { return false; }

    // At least one object that is not yet a sheet.
    bool CanApplyTo(const CSelection* selection) const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The sheets made, in selection order.
    std::vector<CPtr<DecoupageDrawObject>> GetSheets() const;

private:
    struct Record {
        CPtr<DecoupageDrawObject> sheet;
        CPtr<CBaseDo> source;
        CPtr<CCmdReplaceObject> swap;
    };

    void firstDo(CSelection& selection);

    bool m_doneOnce = false;
    CPtr<RemoveLayerEffectsCommand> m_effects;
    std::vector<Record> m_records;
};

class RemoveDecoupageCommand : public CCmdSelection {
public:
    RemoveDecoupageCommand();
    RemoveDecoupageCommand(const RemoveDecoupageCommand& other);
    ~RemoveDecoupageCommand() override;

    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    bool CanClone() const override { return false; }
    CPtr<OCCmd> Clone() const override;
    bool Merge(OCCmd*) override { return false; }

    // At least one sheet.
    bool CanApplyTo(const CSelection* selection) const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    struct Record {
        CPtr<DecoupageDrawObject> sheet;
        CPtr<CBaseDo> base;
        CPtr<CCmdReplaceObject> swap;
        O2DLtGeneral placement;
    };

    void firstDo(CSelection& selection);

    bool m_doneOnce = false;
    std::vector<Record> m_records;
};
