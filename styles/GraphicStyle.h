#pragma once
// CGraphicStyle: a reusable set of an object's look (fill, line, layer effects, ...) kept in fifteen components,
// one of each kind, with a mask of the values it sets, free tags and a cached preview picture. A style has no
// name: the file or asset that holds it names it. It is used by one thread at a time.
#include "platform/common/OCObject.h"
#include "attributes/LookParts.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/WinTypes.h"
#include "styles/GraphicStylePropertyNames.h"

#include <QImage>
#include <QStringList>

#include <memory>
#include <vector>

class CBaseDo;
class CGraphicStyleComponent;

class CGraphicStyle : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // The extension of style files, without the dot.
    static constexpr const char* kFileExtension = "gstyle";
    // The largest side of a preview.
    static constexpr int kPreviewSize = 128;

    // Create: an empty mask, no preview, preview kind 0, no tags, every component at its defaults.
    CGraphicStyle();
    CGraphicStyle(const CGraphicStyle& other);
    CGraphicStyle& operator=(const CGraphicStyle&) = delete;
    ~CGraphicStyle() override;
    std::unique_ptr<CGraphicStyle> Clone() const { return std::make_unique<CGraphicStyle>(*this); }
    // Takes other's mask, preview, tags and components (other is never this).
    void Assign(const CGraphicStyle& other);
    // The look of a new style: a white fill and a black line one point wide.
    void InitNew();

    // Components, in the order in which they are applied and saved.
    const std::vector<std::unique_ptr<CGraphicStyleComponent>>& GetComponents() const { return m_components; }
    // The component of kind 1..15, or null.
    CGraphicStyleComponent* FindComponent(int kind) const;
    template <class T>
    T* Find(int kind) const { return dynamic_cast<T*>(FindComponent(kind)); }

    // Mask
    const PropertyMask& GetMask() const { return m_mask; }
    // Sets id's flag and drops the preview.
    void SetInMask(int id, bool on);
    // The mask as the names of its set ids in ascending order, joined by ","; and back (unknown names skipped).
    QString WriteMask() const;
    void ReadMask(const QString& text);

    // Apply and capture
    // The parts of an object's look that applying the style may change.
    LookMask GetLookParts() const;
    // Gives object the masked values: its look is read once, changed and applied once. Nothing is announced;
    // the caller's command does that.
    void ApplyTo(CBaseDo& object) const;
    // Whether applying changes the attributes of an object's text (ids 18-24).
    bool SetsText() const;
    // Reads the values in set from object and masks each.
    void CaptureFrom(const PropertyMask& set, CBaseDo& object);
    void CaptureAllFrom(CBaseDo& object);
    // Keeps in the mask only the kinds the values are in use for (after a capture of everything).
    void UpdateMaskFromEnable();

    // Tags: free words in the order given.
    const QStringList& GetTags() const { return m_tags; }
    // Adds a tag unless the same tag (exactly) is there.
    void AddTag(const QString& tag);
    void SetTags(const QStringList& tags) { m_tags = tags; }
    void ClearTags() { m_tags.clear(); }
    // The tags as one value "Tags" of node, joined by ","; read back split at "," with empty pieces skipped.
    void WriteTags(IClassProperty* node) const;
    void ReadTags(const IClassProperty* node);

    // Preview: the style on its sample object (kind 0 a cog, 1 a rounded square, 2 "aBc", other "A"), at most
    // 128 by 128 pixels. Null until made or read; any change of a value drops it.
    const QImage& GetPreview() const { return m_preview; }
    int GetPreviewKind() const { return m_previewKind; }
    void MakePreview(int kind);
    // Takes a picture read from a file (scaled down to fit 128 by 128).
    void SetPreview(const QImage& preview);

    // Persist (the "document" node of a style file; the tags have their own node). Writing makes a kind-0
    // preview first when there is none.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // Style files: a ZIP archive of the "document" and "Tags" nodes and "preview.png". The save replaces the
    // file only once the new one is complete, making its folder when needed; S_OK or the error. The load
    // leaves the style as it was and answers false when the file is no readable style file; values the file
    // lacks keep what the style held, the mask and the tags are the file's.
    HRESULT SaveToFile(const QString& path);
    bool LoadFromFile(const QString& path);
    // Only the preview or only the tags of a style file (the pane's loader and finder). False when the file is
    // no archive or (for the preview) has no picture; a picture that can't be decoded gives a null preview.
    static bool ReadFilePreview(const QString& path, QImage* preview);
    static bool ReadFileTags(const QString& path, QStringList& tags);

private:
    void CreateComponents();
    void CopyFrom(const CGraphicStyle& other);

    PropertyMask m_mask;
    QImage m_preview;
    int m_previewKind = 0;
    QStringList m_tags;
    std::vector<std::unique_ptr<CGraphicStyleComponent>> m_components;
};
