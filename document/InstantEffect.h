#pragma once
// CInstantEffect: a named preset of layer effects with a small preview picture, as effect assets and older
// preset files hold them. CInstantEffectsTable: a named list of presets.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <memory>
#include <vector>

class CLayerEffects;
namespace OrvexGDI {
class CLtBitmap;
}

class CInstantEffect : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kPreviewSide = 128;
    // The picture of the application's image store the preview shows the effects on.
    static constexpr const char* kPreviewBaseName = "Effect Preview.png";

    CInstantEffect();
    // A copy: its own effects (none when other has none) and a copy of other's preview.
    CInstantEffect(const CInstantEffect& other);
    CInstantEffect& operator=(const CInstantEffect&) = delete;
    ~CInstantEffect() override;

    // Inspect
    const QString& GetName() const { return m_name; }
    const CLayerEffects* GetLayerEffects() const { return m_effects.get(); }
    bool GetPreviewAsSphere() const { return m_previewAsSphere; }
    bool HasPreview() const { return m_preview != nullptr; }
    // The preview, built first when there is none: the effects drawn on the base picture over white (the base
    // picture itself without effects, nothing but white when the store cannot give it).
    CPtr<OrvexGDI::CLtBitmap> GetPreview();

    // Change
    void SetName(const QString& name) { m_name = name; }
    void SetLayerEffects(std::unique_ptr<CLayerEffects> effects);
    void SetPreviewAsSphere(bool on) { m_previewAsSphere = on; }
    // Drops the preview so that the next GetPreview builds it anew.
    void ResetPreview();

    // Persist
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    QString m_name;
    std::unique_ptr<CLayerEffects> m_effects;
    CPtr<OrvexGDI::CLtBitmap> m_preview;
    bool m_previewAsSphere = false;
};

class CInstantEffectsTable : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    CInstantEffectsTable();
    ~CInstantEffectsTable() override;
    CInstantEffectsTable(const CInstantEffectsTable&) = delete;
    CInstantEffectsTable& operator=(const CInstantEffectsTable&) = delete;

    const QString& GetName() const { return m_name; }
    int GetCount() const { return int(m_effects.size()); }
    // The preset at index (0 <= index < count); null for a slot whose stored item was not a preset.
    CInstantEffect* GetEffect(int index) const { return m_effects[std::size_t(index)].get(); }
    void Add(std::unique_ptr<CInstantEffect> effect) { m_effects.push_back(std::move(effect)); }
    void RemoveAll() { m_effects.clear(); }

    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    QString m_name;
    std::vector<std::unique_ptr<CInstantEffect>> m_effects;
};

// Reads a preset file (a compression archive whose "document" tree holds the table) into table; false when the
// file does not open or its tree cannot be read.
bool LoadInstantEffectsTable(const QString& path, CInstantEffectsTable& table);
// Fills the existing object from the node (or its child of that name); false without the node.
bool ReadPropHandlerProperty(IClassProperty* node, const char* childName, IPropHandler& object);
// Replaces bitmap by the bitmap stored in the node (or its child of that name). Without the node: false and
// error 2; a stored object that is no bitmap: false, its creation error, bitmap unchanged.
bool ReadBitmapProperty(IClassProperty* node, const char* childName, CPtr<OrvexGDI::CLtBitmap>& bitmap,
                        int* error = nullptr);
