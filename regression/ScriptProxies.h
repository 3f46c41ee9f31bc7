/*
 * Lets a regression script reach into an open document through small value objects. Control starts
 * at the document proxy, which hands out spreads, objects, object arrays and selections; spreads
 * lead on to pages and layers, and layers to objects. The narrower proxies are constructed with
 * the document handle, so they can be used without the document proxy that led to them. Arrays and
 * selections add one more level: they point to a counted implementation object that their copies
 * share. Saving calls return an OutputItem, which a later comparing call can take as its earlier
 * item. The free functions at the end hold look-ups, membership tests, length conversions and kind
 * tests that need no proxy.
 */
#pragma once
// The script classes below `app`: the document proxy and the proxies of spreads, pages, layers and draw objects,
// arrays of objects and layers, and script selections. Every proxy holds a counted reference to its document's
// handle. Spreads, pages and layers are held by counted references too, and a proxy whose thing has left its
// document refuses like one that holds nothing; objects are held as the arrays hold them. No operation throws
// into the script: refusals go to the script core and give an empty result.
#include "document/Layer.h"
#include "document/Page.h"
#include "document/Spread.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/regression/Command.h"
#include "platform/regression/OutputItem.h"
#include "platform/regression/Resource.h"
#include "platform/regression/ScriptValues.h"
#include "platform/win/Rect.h"
#include "regression/ScriptDocHandle.h"

#include <string>
#include <vector>

class CBaseDo;
class CLayer;
class CPage;
class CSelection;
class CSpread;
class CVantilDoc;
// The proxies return one another by value and so refer to each other in a circle. A member
// declaration may name a type that is still incomplete, so these forward declarations are enough
// whatever the order of the classes below.
class CScriptSpreadProxy;
class CScriptPageProxy;
class CScriptLayerProxy;
class CScriptLayerArray;
class CScriptDrawObjectProxy;
class CScriptDrawObjectArray;
class CScriptSelection;

using OrvexRegression::OutputItem;
using OrvexRegression::Resource;
using OrvexRegression::ScriptTicket;

class CScriptDocProxy {
public:
    // This is the only constructor declared, so unlike the other proxies a document proxy can't be
    // made without passing a handle.
    explicit CScriptDocProxy(CPtr<CScriptDocHandle> handle) : m_handle(std::move(handle)) {}

    const CPtr<CScriptDocHandle>& GetHandle() const { return m_handle; }

    // Document
    bool IsValid() const;
    bool IsModified();
    bool Close();
    bool Save();
    bool SaveAs(const char* path);
    bool SaveCopy(const char* path);
    const char* GetPathName();

    // Output: checks, pictures and XML
    unsigned GetOutputItemCount() const;
    OutputItem CheckTimer(const ScriptTicket& timer);
    OutputItem CheckTimer(const ScriptTicket& timer, const char* label);
    // The timer calls take either a value or a label as second argument. A literal 0 converts
    // equally well to both and makes the call ambiguous; 0u picks the value overload.
    OutputItem CheckTimer(const ScriptTicket& timer, unsigned value);
    OutputItem CheckTimer(const ScriptTicket& timer, unsigned value, const char* label);
    OutputItem LapTimer(const ScriptTicket& timer);
    OutputItem LapTimer(const ScriptTicket& timer, const char* label);
    OutputItem LapTimer(const ScriptTicket& timer, unsigned value);
    OutputItem LapTimer(const ScriptTicket& timer, unsigned value, const char* label);
    OutputItem StopTimer(const ScriptTicket& timer);
    OutputItem StopTimer(const ScriptTicket& timer, const char* label);
    OutputItem StopTimer(const ScriptTicket& timer, unsigned value);
    OutputItem StopTimer(const ScriptTicket& timer, unsigned value, const char* label);
    OutputItem CheckMemory(const ScriptTicket& watcher);
    // No label overload competes here, so a plain literal 0 is accepted as the value, unlike in
    // the timer calls.
    OutputItem CheckMemory(const ScriptTicket& watcher, unsigned value);
    OutputItem CheckThreads(const ScriptTicket& watcher);
    OutputItem CheckThreads(const ScriptTicket& watcher, unsigned value);
    OutputItem CheckWinHandles(const ScriptTicket& watcher);
    OutputItem CheckWinHandles(const ScriptTicket& watcher, unsigned value);
    OutputItem CheckGDIHandles(const ScriptTicket& watcher);
    OutputItem CheckGDIHandles(const ScriptTicket& watcher, unsigned value);
    OutputItem CheckUserHandles(const ScriptTicket& watcher);
    OutputItem CheckUserHandles(const ScriptTicket& watcher, unsigned value);
    OutputItem SaveRegressionImage(int spreadNumber);
    OutputItem SaveRegressionImage(int spreadNumber, const char* label);
    OutputItem SaveAndCompareRegressionImage(int spreadNumber, const OutputItem& earlier);
    OutputItem SaveAndCompareRegressionImage(int spreadNumber, const OutputItem& earlier, const char* label);
    // Covers several spreads in one call, so it reports a bool and hands back no OutputItem that a
    // comparing call could take; use the call for a single spread where a comparison is to follow.
    bool SaveRegressionImageAllSpreads();
    bool SaveRegressionImageAllSpreads(const char* label);
    OutputItem SaveRegressionXML();
    OutputItem SaveRegressionXML(const char* label);
    OutputItem SaveAndCompareRegressionXML(const OutputItem& earlier);
    OutputItem SaveAndCompareRegressionXML(const OutputItem& earlier, const char* label);

    // Spreads and objects
    int GetSpreadCount();
    CScriptSpreadProxy GetSpread(int number);
    CScriptSpreadProxy FindFirstSpreadByName(const char* name);
    CScriptDrawObjectProxy FindObjectByID(unsigned id);
    CScriptDrawObjectArray FindObjectsByName(const char* name);
    // The pointer carries no length, so the caller must supply at least count readable ids. The
    // same holds for the other calls that take a count and a pointer.
    CScriptDrawObjectArray FindObjectsByID(int count, const unsigned* ids);

    // Objects from resources
    CScriptDrawObjectProxy CreateDrawObject(const Resource& source);
    CScriptDrawObjectProxy CreateDrawObject(const char* resourceName);
    // Fills an array the caller already has. Copies of that array share its implementation, so
    // objects added to that implementation show up in the copies too.
    bool CreateDrawObject(CScriptDrawObjectArray& into, const Resource& source);
    bool CreateDrawObject(CScriptDrawObjectArray& into, const char* resourceName);
    CScriptDrawObjectArray CreateDrawObjectArray();
    CScriptDrawObjectArray CreateDrawObjectArray(const Resource& source);
    CScriptDrawObjectArray CreateDrawObjectArray(const char* resourceName);

    // Selections and commands
    CScriptSelection CreateSelection();
    CScriptSelection CreateSelectionWithObject(unsigned id);
    CScriptSelection CreateSelectionWithObjects(int count, const unsigned* ids);
    // The command is taken by non-const reference, so it has to be a named object that the call
    // may change, not a temporary.
    bool DoCmd(OrvexRegression::Command& command);
    bool DoCmd(OrvexRegression::Command& command, const CScriptSelection& selection);
    bool Undo(unsigned count = 1);
    bool Redo(unsigned count = 1);
    bool CanUndo();
    bool CanRedo();
    int GetUndoCount();
    int GetRedoCount();
    int GetCmdStackMaxSize();
    void SetCmdStackMaxSize(int size);

private:
    // The document, or null after the refusal report.
    CVantilDoc* usableDocument() const;
    // The value comes by pointer, so a call without a value can be told from a call with the value
    // 0. The kind number lets one function stand behind several public checks.
    OutputItem check(int kind, const ScriptTicket& ticket, const unsigned* value, const char* label);
    // Gets only a flag for comparing, not the earlier item, so the comparing caller has to bring
    // that item in itself. The helper for the document's XML has no such parameter either.
    OutputItem spreadImage(int spreadNumber, const char* label, bool compare);
    OutputItem documentXml(const char* label);

    CPtr<CScriptDocHandle> m_handle;
    // A pointer from c_str() of this string lasts only until the string is changed or this proxy
    // is destroyed. A script that needs the text for longer must copy it.
    std::string m_text;
};

class CScriptSpreadProxy {
public:
    // A default-constructed proxy holds neither handle nor spread. It is the form an empty result
    // can take, so code that receives a proxy must be ready for it.
    CScriptSpreadProxy() = default;
    CScriptSpreadProxy(CPtr<CScriptDocHandle> handle, CPtr<CSpread> spread);

    bool IsValid() const;
    CRect GetRect();
    int GetPageCount();
    CScriptPageProxy GetPage(int number);
    CRect GetPageRect(int number);
    int GetNumLayers();
    CScriptLayerProxy GetLayer(int number);
    CScriptLayerProxy FindFirstLayerByName(const char* name);
    CScriptLayerArray GetLayers(int count, const int* numbers);
    CScriptDrawObjectProxy FindObjectByID(unsigned id);
    CScriptDrawObjectArray FindObjectsByName(const char* name);
    CScriptDrawObjectArray FindObjectsByID(int count, const unsigned* ids);
    OutputItem SaveRegressionImage();
    OutputItem SaveRegressionImage(const char* label);
    OutputItem SaveAndCompareRegressionImage(const OutputItem& earlier);
    OutputItem SaveAndCompareRegressionImage(const OutputItem& earlier, const char* label);
    OutputItem SaveRegressionXML();
    OutputItem SaveRegressionXML(const char* label);
    OutputItem SaveAndCompareRegressionXML(const OutputItem& earlier);
    OutputItem SaveAndCompareRegressionXML(const OutputItem& earlier, const char* label);

    // For the command builders: the refusal rule as a test, and the document.
    bool CheckUsable() const;
    CVantilDoc* GetDocument() const;
    const CPtr<CScriptDocHandle>& GetHandle() const { return m_handle; }
    // Returns a plain pointer that adds no reference. It stays good only while this proxy or
    // another holder keeps the spread alive, and it says nothing about whether the spread is still
    // in the document.
    CSpread* GetSpreadPtr() const { return m_spread.get(); }

private:
    // Both pointers may express absence, which lets the four public overloads differ only in which
    // of label and earlier item they supply.
    OutputItem image(const char* label, const OutputItem* earlier);
    OutputItem xml(const char* label, const OutputItem* earlier);

    CPtr<CScriptDocHandle> m_handle;
    CPtr<CSpread> m_spread;
};

class CScriptPageProxy {
public:
    CScriptPageProxy() = default;
    CScriptPageProxy(CPtr<CScriptDocHandle> handle, CPtr<CSpread> spread, CPtr<CPage> page);

    bool IsValid() const;
    CRect GetRect();
    CRect GetMargins();
    CRect GetMarginRect();

private:
    bool checkUsable() const;

    CPtr<CScriptDocHandle> m_handle;
    // The page's spread is kept beside the page, so the proxy can look at both levels: a page may
    // still belong to its spread while the spread itself has left the document.
    CPtr<CSpread> m_spread;
    CPtr<CPage> m_page;
};

class CScriptLayerProxy {
public:
    CScriptLayerProxy() = default;
    CScriptLayerProxy(CPtr<CScriptDocHandle> handle, CPtr<CLayer> layer);

    bool IsValid() const;
    const char* GetName();
    CScriptSpreadProxy GetSpread();
    int GetNumObjects();
    CScriptDrawObjectProxy GetObject(int number);
    CScriptDrawObjectProxy FindObjectByID(unsigned id);
    CScriptDrawObjectProxy FindFirstObjectByName(const char* name);
    CScriptDrawObjectArray FindObjectsByName(const char* name);
    OutputItem SaveRegressionImage(bool clip);
    // The clip flag must come before the label. A string passed alone would convert to bool and
    // select the overload with clip only, as true, and the label would be lost without a compile
    // error.
    OutputItem SaveRegressionImage(bool clip, const char* label);
    OutputItem SaveAndCompareRegressionImage(bool clip, const OutputItem& earlier);
    OutputItem SaveAndCompareRegressionImage(bool clip, const OutputItem& earlier, const char* label);
    OutputItem SaveRegressionXML();
    OutputItem SaveRegressionXML(const char* label);
    OutputItem SaveAndCompareRegressionXML(const OutputItem& earlier);
    OutputItem SaveAndCompareRegressionXML(const OutputItem& earlier, const char* label);

    bool CheckUsable() const;
    const CPtr<CScriptDocHandle>& GetHandle() const { return m_handle; }
    CLayer* GetLayerPtr() const { return m_layer.get(); }

private:
    OutputItem image(bool clip, const char* label, const OutputItem* earlier);
    OutputItem xml(const char* label, const OutputItem* earlier);

    CPtr<CScriptDocHandle> m_handle;
    // No spread is stored with the layer, so the spread has to be worked out from the layer at the
    // time of the call instead of being remembered from the look-up.
    CPtr<CLayer> m_layer;
    std::string m_text;
};

class CScriptDrawObjectProxy {
public:
    CScriptDrawObjectProxy() = default;
    CScriptDrawObjectProxy(CPtr<CScriptDocHandle> handle, CPtr<CBaseDo> object);

    bool IsValid() const;
    unsigned GetUID();
    const char* GetName();
    CScriptLayerProxy GetLayer();
    CScriptSpreadProxy GetSpread();
    OutputItem SaveRegressionXML();
    OutputItem SaveRegressionXML(const char* label);
    OutputItem SaveAndCompareRegressionXML(const OutputItem& earlier);
    OutputItem SaveAndCompareRegressionXML(const OutputItem& earlier, const char* label);

    bool CheckUsable() const;
    const CPtr<CScriptDocHandle>& GetHandle() const { return m_handle; }
    // Returns a reference to the member, not a new counted pointer. Copy it into a CPtr if the
    // object must outlive this proxy, above all when the proxy is a temporary.
    const CPtr<CBaseDo>& GetObjectPtr() const { return m_object; }

private:
    OutputItem xml(const char* label, const OutputItem* earlier);

    CPtr<CScriptDocHandle> m_handle;
    CPtr<CBaseDo> m_object;
    std::string m_text;
};

// Shared state behind the array proxy. The vector's counted pointers keep the objects alive even
// after they are taken out of the document, so being listed here is no proof of membership.
// Virtual inheritance leaves a single count if a derived class reaches CRefCount by more than one
// path.
class CScriptDrawObjectArrayImpl : public virtual Kernel::CRefCount {
public:
    explicit CScriptDrawObjectArrayImpl(CPtr<CScriptDocHandle> handle) : handle(std::move(handle)) {}
    CPtr<CScriptDocHandle> handle;
    std::vector<CPtr<CBaseDo>> objects;
};

class CScriptDrawObjectArray {
public:
    CScriptDrawObjectArray() = default;
    explicit CScriptDrawObjectArray(CPtr<CScriptDocHandle> handle);

    bool IsValid() const;
    int GetCount() const;
    CScriptDrawObjectProxy Get(int number) const;
    // Follows the same number rule as Get, to which it forwards. The proxy comes back by value, so
    // assigning to array[i] changes a temporary and leaves the array as it was.
    CScriptDrawObjectProxy operator[](int number) const { return Get(number); }

    bool CheckUsable() const;
    // Returns a copy of the list with its own references. A caller can walk it while the array is
    // being appended to, but won't see objects added after the call.
    std::vector<CPtr<CBaseDo>> GetObjects() const;
    void Append(const CPtr<CBaseDo>& object);
    const CPtr<CScriptDrawObjectArrayImpl>& GetImpl() const { return m_impl; }

private:
    // Copying the proxy copies this pointer, not the list: after b = a, an object added to the
    // shared implementation through b is also seen through a. A default-constructed array has no
    // implementation, so this must be tested before use.
    CPtr<CScriptDrawObjectArrayImpl> m_impl;
};

class CScriptLayerArrayImpl : public virtual Kernel::CRefCount {
public:
    explicit CScriptLayerArrayImpl(CPtr<CScriptDocHandle> handle) : handle(std::move(handle)) {}
    CPtr<CScriptDocHandle> handle;
    // Holds the layers themselves, not their numbers, so entries keep referring to the same layers
    // when the layer order in the document changes.
    std::vector<CPtr<CLayer>> layers;
};

class CScriptLayerArray {
public:
    CScriptLayerArray() = default;
    explicit CScriptLayerArray(CPtr<CScriptDocHandle> handle);

    bool IsValid() const;
    int GetCount() const;
    CScriptLayerProxy Get(int number) const;
    CScriptLayerProxy operator[](int number) const { return Get(number); }

    // Gives a separate vector, as the object array does, so changing the result doesn't change the
    // array.
    std::vector<CPtr<CLayer>> GetLayers() const;
    void Append(const CPtr<CLayer>& layer);

private:
    CPtr<CScriptLayerArrayImpl> m_impl;
};

class CScriptSelectionImpl : public virtual Kernel::CRefCount {
public:
    explicit CScriptSelectionImpl(CPtr<CScriptDocHandle> handle);
    // Has to be defined where CSelection is a complete type, because destroying the unique_ptr
    // deletes the selection and this header only forward-declares its class. An inline or
    // defaulted body here would fail to compile in files that don't include the full class.
    ~CScriptSelectionImpl() override;
    CPtr<CScriptDocHandle> handle;
    // Exactly one implementation object owns the selection. Selection proxies share it through the
    // counted implementation, never by owning it themselves.
    std::unique_ptr<CSelection> selection;
};

class CScriptSelection {
public:
    CScriptSelection() = default;
    explicit CScriptSelection(CPtr<CScriptDocHandle> handle);

    bool IsValid() const;
    void RemoveAll();
    void SetSpread(const CScriptSpreadProxy& spread);
    bool SetSpreadByIndex(int number);
    bool AddObject(const CScriptDrawObjectProxy& object, bool replace = false);
    bool AddObjectFromID(unsigned id, bool replace = false);
    bool AddObjects(const CScriptDrawObjectArray& objects, bool replace = false);
    bool AddObjectsFromID(int count, const unsigned* ids, bool replace = false);
    bool AddObjectsFromResource(const Resource& source, bool replace = false);
    bool AddObjectsFromResource(const char* resourceName, bool replace = false);
    bool AddObjectsFromSpread(const CScriptSpreadProxy& spread);
    bool AddObjectsFromLayer(const CScriptLayerProxy& layer);
    bool AddObjectsFromSpread(const CScriptSpreadProxy& spread, const OrvexRegression::DrawObjectType& kind);
    bool AddObjectsFromLayer(const CScriptLayerProxy& layer, const OrvexRegression::DrawObjectType& kind);
    // Plain copying gives a second proxy for the same selection, so changes through one are seen
    // through the other. An independent selection needs an implementation object of its own.
    CScriptSelection Clone() const;

    // Usable: an implementation with a selection and a usable handle.
    bool IsUsable() const;
    // The result is owned by the implementation object; callers must not delete it or keep it
    // after the last proxy for it is gone.
    CSelection* GetSelection() const;
    const CPtr<CScriptDocHandle>& GetHandle() const;

private:
    // The refusal rule with X = selection; true when the selection may be used.
    bool check() const;
    // Takes a list, so a single id can be passed as a list of one. The format text is a parameter,
    // which lets each caller word its own message.
    bool addIds(const std::vector<quint32>& ids, bool replace, const char* format);
    // Works on a list of layers, so one layer and a whole spread can both be expressed as a scope.
    // The other handle is a plain pointer, borrowed for the call and not to be stored.
    bool addFromScope(const CScriptDocHandle* otherHandle, const std::vector<CPtr<CLayer>>& layers, int kind,
                      const char* otherDocumentText);
    void emptySelection();

    CPtr<CScriptSelectionImpl> m_impl;
};

// Object look-ups shared by the proxies: top-level objects of layers only, in document order.
CPtr<CBaseDo> FindScriptObjectById(const CVantilDoc& document, quint32 id);
// Because nested objects are not searched, the id of an object inside a group gives no match here,
// even though ScriptObjectLayer can find the layer of that same object through its ancestor.
CPtr<CBaseDo> FindScriptObjectByIdInSpread(const CSpread& spread, quint32 id);
// Covers one spread only, so a search through the whole document has to visit the spreads in turn,
// in document order, to keep the results in that order.
void FindScriptObjectsByName(const CSpread& spread, const QString& name, std::vector<CPtr<CBaseDo>>& out);
// The layer holding the object, through its top-level ancestor; null when it is on none.
CPtr<CLayer> ScriptObjectLayer(const CBaseDo& object);
// Whether the thing is still part of its document.
bool IsSpreadInDocument(const CSpread* spread, const CVantilDoc* document);
// A counted reference keeps a layer alive but not in its document, so a non-null pointer isn't
// enough; membership has to be tested anew at each use, since an edit or undo in between may have
// removed the layer.
bool IsLayerInDocument(const CLayer* layer, const CVantilDoc* document);
// Lengths of the `Conv` module in document units, truncated toward zero.
int ConvCm(double value);
// A length that comes to 12.9 units gives 12, and -12.9 gives -12, not -13. Add lengths before
// converting: two of 0.6 units give 0 + 0 separately, but 1 when their sum of 1.2 is converted.
int ConvMm(double value);
int ConvIn(double value);
int ConvFt(double value);

// Whether the object is of the draw-object kind (0 to 23); false for unknown kinds.
bool IsScriptObjectKind(const CBaseDo& object, int kind);
// Tells an unknown kind from a mere mismatch, which IsScriptObjectKind answers with the same
// false. Kinds 0 and 23 are both known, while -1 and 24 are not, so 0 can't serve as a mark for no
// kind.
bool IsKnownScriptObjectKind(int kind);
