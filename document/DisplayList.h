#pragma once
// CDisplayList: the elements a chain line style repeats along a line: draw objects, each centred on the origin
// when it joins the list. Elements are checked first (CheckDisplayListElement): connectors, chain lines and
// bitmap fills cannot be elements.
#include "platform/common/OCObject.h"
#include "platform/gdi/Chain.h"
#include "platform/kernel/Ptr.h"

#include <QString>

#include <vector>

class CBaseDo;
namespace Lettrix {
class CRoot;
}
// The text root whose stories a document's objects join.
using CTextRoot = Lettrix::CRoot;
class IClassProperty;

class CDisplayList : public OCObject, public OrvexGDI::CChain {
    OC_DECLARE_DYNCREATE()
public:
    CDisplayList();
    // A copy whose elements are clones of other's, each checked and centred again.
    CDisplayList(const CDisplayList& other);
    CDisplayList& operator=(const CDisplayList&) = delete;
    ~CDisplayList() override;

    // Elements
    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }
    // Checks object, centres its bounds on the origin and inserts it; false (nothing changed) when refused.
    bool InsertObject(int index, const CPtr<CBaseDo>& object);
    bool AppendObject(const CPtr<CBaseDo>& object);
    void RemoveObject(int index);
    void Clear();
    // Hands the text root to every element.
    void RemapResources(CTextRoot* root);

    // CChain
    std::unique_ptr<OrvexGDI::CChain> Clone() const override;
    int GetCount() const override { return int(m_objects.size()); }
    // The element's render bounds through t, normalised.
    CRect GetItemBounds(const O2DLtGeneral& t, int i) const override;
    void DrawItem(cairo_t* cr, const O2DLtGeneral& t, int i) const override;
    bool IsEqual(const OrvexGDI::CChain& other) const override;
    size_t GetHash() const override;
    bool VisitAttributes(OrvexGDI::CColourVisitor& visitor) override;

    // Persist: the chain's spacing, then "Objects".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    std::vector<CPtr<CBaseDo>> m_objects;
};

// Whether object may be an element of list; a refusal tells the user why (an OK box).
bool CheckDisplayListElement(const CDisplayList* list, const CPtr<CBaseDo>& object);

// Readers of one draw object stored in a node (or in its child of that name), for assets and graphic styles.
// The object re-created by its class name, or null with error set: 2 without the node, the creation's error
// (reported on the node) when it fails or is no draw object.
CPtr<CBaseDo> ReadDrawObjectNode(IClassProperty* node, const char* childName, int* error = nullptr);
// On success replaces object by the one read; false, object unchanged, otherwise.
bool ReadDrawObjectNodeInto(IClassProperty* node, const char* childName, CPtr<CBaseDo>& object, int* error = nullptr);
bool ReadDrawObjectChild(IClassProperty* node, CPtr<CBaseDo>& object, const char* childName = nullptr);
