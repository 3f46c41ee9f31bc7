#pragma once
// CSelectionInfo: travels with copied or imported objects: the rectangle they occupied on their spread (spread
// units), so that pasted objects can be placed relative to it.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"

#include <QByteArray>

class CViewSpaces;

class CSelectionInfo : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kSchema = 10;

    CSelectionInfo() = default;
    explicit CSelectionInfo(const CRect& baseBox) : m_baseBox(baseBox) {}

    const CRect& GetBaseBox() const { return m_baseBox; }
    void SetBaseBox(const CRect& box) { m_baseBox = box; }
    // The box's top-left corner through the view's spread-to-tile transform of that spread, without rotation.
    CPoint GetBaseOrigin(const CViewSpaces& spaces, int spreadIndex) const;

    // The binary form: the schema (32-bit, little-endian) and the box as four 32-bit little-endian values.
    void Save(QByteArray& out) const;
    // Reads the binary form from pos on; false (nothing changed) when it holds fewer bytes than that.
    bool Load(const QByteArray& bytes, qsizetype& pos);

    // The box as "BaseBox"; missing with reset asked, it becomes empty.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    CRect m_baseBox;
};
