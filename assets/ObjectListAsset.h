#pragma once
// CObjectListAsset: the common body of the assets whose content is a list of draw objects with a 100 x 100
// preview (backgrounds, embellishments, letters). Read from a pack, the asset holds only the retained "Preview"
// and "Objects" sub-trees; the objects are read on demand, and objects read only to draw a preview or mip map,
// to copy or to write are let go again while the retained tree can rebuild them. Objects set by a caller are
// the asset's only copy and stay.
#include "assets/PreviewAsset.h"

#include <vector>

class CBaseDo;

class CObjectListAsset : public CPreviewAsset {
public:
    using ObjectList = std::vector<CPtr<CBaseDo>>;

    ~CObjectListAsset() override;

    // The objects drawn at 256 x 256 and each smaller level down to 64 x 64.
    CPtr<OrvexGDI::MipMap> GetMipMap() override;

    // Objects
    // The objects, read from the retained tree when none are held. readMode is kept for callers: this tree
    // reads the same way whatever they pass.
    ObjectList& GetObjects(bool readMode);
    // Duplicates (names not kept) of objects become the content, after the held ones unless clearFirst; the
    // retained objects are forgotten, so with clearFirst false and nothing read yet only these remain.
    void SetObjects(const ObjectList& objects, bool clearFirst);
    // Lets the objects go when the retained tree can read them again; otherwise keeps them.
    void ReleaseObjects();
    // Appends a clone of each object to out (what is placed on a page), then ReleaseObjects.
    void CopyObjects(ObjectList& out);
    // Whether objects are held now (read or set), as opposed to only retained.
    bool HasLoadedObjects() const { return !m_objects.empty(); }

    // Lets the preview, the objects and both retained trees go.
    void Dispose() override;

    // Persist: the common properties, "Preview" and, unless the pack's summary is written, "Objects".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // How a copy takes the source's loaded objects.
    enum class ObjectCopy { Duplicate, Share };

    CObjectListAsset();
    // The preview is copied; the objects duplicated or shared; the retained trees shared.
    CObjectListAsset(const CObjectListAsset& other, ObjectCopy copy);

    // The objects drawn with a shadow; an empty list gives a transparent picture.
    CPtr<OrvexGDI::CLtBitmap> DrawPreview() override;

    // Values of the kind itself, read after the common properties and written after the preview.
    virtual void ReadKindValues(IClassProperty* node);
    virtual void WriteKindValues(IClassProperty* node);
    // After objects came from the retained tree, and after objects were set.
    virtual void OnObjectsRead() {}
    virtual void OnObjectsSet() {}
    // The objects held now, none read.
    const ObjectList& HeldObjects() const { return m_objects; }

private:
    bool HasRetainedObjects() const;
    // Reads the retained objects when none are held; true when it did.
    bool ReadObjects();
    // The held objects without empty entries.
    ObjectList DrawableObjects() const;

    ObjectList m_objects;
};
