/*
 * Makes a copy of a list preset with smaller indents for its thumbnail. One factor, picked by
 * kind, applies to the list levels and to the paragraph's own indents, which keeps their
 * proportions. The preset and its levels are cloned before anything is scaled, so the originals
 * stay as they are.
 */
#include "dialogs/BulletPresetThumbnail.h"

#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/ParaAttsDelta.h"

#include <cmath>

namespace {

int Scaled(double f, std::int32_t v)
{
    // Rounding treats both signs alike: at 0.4, 9 becomes 4 and -9 becomes -4, where a plain cast
    // would give 3 and -3.
    return int(std::lround(f * v));   // halves away from zero
}

CPtr<Lettrix::CListAtts> ScaledList(const Lettrix::CListAtts& list, double f)
{
    const CPtr<Lettrix::CListAtts> copy(list.Clone());
    for (int level = 0; level < Lettrix::CListAtts::kLevels; ++level) {
        const Lettrix::CListAtt* own = list.GetExplicitAt(level);
        // Levels not set explicitly, or of type 0, stay in the copy as they were cloned.
        if (!own || own->GetType() == 0)
            continue;
        const CPtr<Lettrix::CListAtt> shrunk(own->Clone());
        shrunk->SetStartIndent(Scaled(f, own->GetStartIndent()));
        shrunk->SetFirstIndent(Scaled(f, own->GetFirstIndent()));
        shrunk->SetTabStopPosition(Scaled(f, own->GetTabStopPosition()));
        shrunk->SetNumberGap(Scaled(f, own->GetNumberGap()));
        copy->SetAt(level, shrunk.get());
    }
    return copy;
}

} // namespace

double BulletPresetThumbnailScale(int kind)
{
    return kind == 0 ? 0.8 : 0.4;
}

CPtr<Lettrix::CParaAttsDelta> BulletPresetThumbnail(const Lettrix::CParaAttsDelta& preset, int kind, int leftIndent,
                                                    int firstOffset)
{
    const double f = BulletPresetThumbnailScale(kind);
    CPtr<Lettrix::CParaAttsDelta> copy = preset.GetMutable();
    // A preset without a list skips this step, but its paragraph indents are still scaled.
    if (const auto* list = dynamic_cast<const Lettrix::CListAtts*>(preset.Get(Lettrix::ParaAttList, nullptr)))
        copy->Add(Lettrix::ParaAttList, ScaledList(*list, f).get());
    // The fallback is scaled as well: with no start indent in the preset, a leftIndent of 18000
    // becomes 7200 for kind 1 and 14400 for kind 0.
    copy->Add(Lettrix::ParaIntStartIndent, Scaled(f, preset.Get(Lettrix::ParaIntStartIndent, leftIndent)));
    copy->Add(Lettrix::ParaIntFirstIndent, Scaled(f, preset.Get(Lettrix::ParaIntFirstIndent, firstOffset)));
    return copy;
}
