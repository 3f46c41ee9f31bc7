#pragma once
// CTextListPresets: the list formats the bullet and numbering commands draw on, in order: no list, four
// bullets, seven numberings. They are read from "Text List Presets" in "Preferences" when that holds a property
// archive of list attributes; anything else there gives the built-in set. Nothing writes the value.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"

#include <QByteArray>

#include <vector>

namespace Lettrix {
class CListAtt;
}

class CTextListPresets : public OCObject, public virtual IPropHandler {
public:
    // The number of built-in presets.
    static constexpr int kDefaultCount = 12;

    // Reads the stored set, or the built-in one.
    void Load();
    // The stored value read; false when it is missing, not an archive of list attributes, or damaged.
    bool Read();
    // The same from bytes.
    bool ReadBytes(const QByteArray& bytes);
    void LoadDefaults();

    int GetCount() const { return int(m_presets.size()); }
    // Null for a place whose stored item made no list attribute.
    const Lettrix::CListAtt* GetPreset(int index) const;
    // The first preset of the list type (ParaList::Type), or null.
    const Lettrix::CListAtt* FindFirstOfType(int type) const;

    // "AttributeValuePairs": one item per preset. Reading creates list attributes only: an item of any other
    // class leaves its place empty and makes the read fail.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetRuntimeClassName() const override { return QStringLiteral("CTextListPresets"); }

private:
    std::vector<CPtr<Lettrix::CListAtt>> m_presets;
};
