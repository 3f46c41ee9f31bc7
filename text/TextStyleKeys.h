#pragma once
// ITextStyleKeys: named pairs of text attribute deltas kept with the user's settings. The preferences register
// the store of the process; text reads and writes its named deltas (the list presets, for one) through it.
#include "platform/kernel/Ptr.h"

#include <QString>

namespace Lettrix {
class CGlyphAttsDelta;
class CParaAttsDelta;
} // namespace Lettrix

class ITextStyleKeys {
public:
    virtual void SetTextStyleKey(const QString& name, const CPtr<Lettrix::CParaAttsDelta>& paraDelta,
                                 const CPtr<Lettrix::CGlyphAttsDelta>& glyphDelta) = 0;
    // False (outputs untouched) when no key has that name.
    virtual bool GetTextStyleKey(const QString& name, CPtr<Lettrix::CParaAttsDelta>& paraDelta,
                                 CPtr<Lettrix::CGlyphAttsDelta>& glyphDelta) const = 0;

    // The registered store; null (a failed check) before one is registered.
    static ITextStyleKeys* Get();
    static void Register(ITextStyleKeys* store);

protected:
    ~ITextStyleKeys() = default;
};
