#pragma once
// One group of a graphic style's values (the fill, the line, one layer effect, ...). A component reads its
// values from an object's look (capture), writes those in the owning style's mask into one (apply), and keeps
// them as named values of the style's property node. The owning style holds the mask; the component holds a
// plain link to it, and the style re-points the link of every component it copies.
#include "attributes/LookParts.h"
#include "styles/GraphicStylePropertyNames.h"

#include <memory>

class CBaseDo;
class CGraphicStyle;
class IClassProperty;
struct GraphicStyleTarget;

class CGraphicStyleComponent {
public:
    explicit CGraphicStyleComponent(CGraphicStyle* owner) : m_owner(owner) {}
    virtual ~CGraphicStyleComponent();
    CGraphicStyleComponent& operator=(const CGraphicStyleComponent&) = delete;

    // Create: a copy with equal values, linked to the same style until SetOwner.
    virtual std::unique_ptr<CGraphicStyleComponent> Clone() const = 0;
    void SetOwner(CGraphicStyle* owner) { m_owner = owner; }

    // Inspect: the kind number (1 fill ... 15 Instant 3D) and the look parts the masked values change.
    virtual int GetKind() const = 0;
    virtual LookMask GetLookParts() const = 0;

    // Writes the masked values into the target's look; an object without the part is left alone.
    virtual void ApplyTo(GraphicStyleTarget& target) const = 0;
    // Changes what the look does not hold (the text's own attributes), once the look has been applied.
    virtual void ApplyToObject(CBaseDo&) const {}
    // Reads the values whose ids are in set from the source and adds each to the mask.
    virtual void CaptureFrom(const PropertyMask& set, const GraphicStyleTarget& source) = 0;
    // Sets or clears the kind's ids in the mask from whether the kind is in use.
    virtual void UpdateMaskFromEnable() = 0;

    // Persist: the masked values into the style's node; every value of the kind back from one.
    virtual void GetProperties(IClassProperty* node) const = 0;
    virtual void SetProperties(IClassProperty* node) = 0;

    // The owning style's mask; a change drops the style's preview.
    bool IsInMask(int id) const;
    void AddToMask(int id) { SetInMask(id, true); }
    void SetInMask(int id, bool on);

protected:
    CGraphicStyleComponent(const CGraphicStyleComponent&) = default;

private:
    CGraphicStyle* m_owner;
};
