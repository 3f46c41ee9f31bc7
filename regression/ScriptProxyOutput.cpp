// The regression output of spreads, layers and objects, and the document's objects from resources.
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "platform/kernel/IClassProperty.h"
#include "regression/ScriptOutput.h"
#include "regression/ScriptProxies.h"

namespace {

// Gives false for a null earlier item, a null handle or a handle without a core, so the save
// methods can ask it before CheckUsable has vouched for anything.
bool EarlierScriptItemValid(const CScriptDocHandle* handle, const OutputItem* earlier)
{
    return earlier && handle && handle->Core() && handle->Core()->OutputItemValid(*earlier);
}

} // namespace

OutputItem CScriptSpreadProxy::image(const char* label, const OutputItem* earlier)
{
    // The earlier item's validity is read before SaveSpreadImage makes a new one, so the flag
    // describes the core as it stood when the script made the call. Moving this below the save
    // would let the new output influence the answer.
    const bool earlierValid = EarlierScriptItemValid(m_handle.get(), earlier);
    if (!CheckUsable())
        return {};
    const OutputItem item = SaveSpreadImage(*m_handle, *m_spread, m_spread->GetIndex(), label);
    // Without an earlier item the new one goes back as it is. With one, the comparison's result is
    // returned instead, and an earlier item that failed the check is still handed on, with the
    // flag telling CompareScriptOutput so.
    return earlier ? CompareScriptOutput(m_handle.get(), earlierValid, *earlier, item) : item;
}

// Follows the same order as image: validity of the earlier item, usability of the proxy, save,
// then comparison. An unusable proxy gives a default OutputItem and saves nothing.
OutputItem CScriptSpreadProxy::xml(const char* label, const OutputItem* earlier)
{
    const bool earlierValid = EarlierScriptItemValid(m_handle.get(), earlier);
    if (!CheckUsable())
        return {};
    // The callback captures this bare pointer, so it may be called only while m_spread still holds
    // the spread.
    CSpread* spread = m_spread.get();
    const OutputItem item = SavePropertiesXml(*m_handle, "Spread", label,
                                              [spread](IClassProperty* node) { return spread->GetProperties(node); });
    return earlier ? CompareScriptOutput(m_handle.get(), earlierValid, *earlier, item) : item;
}

// The public overloads differ only in which arguments they fill in: a null label stands for no
// label given, and a null earlier item means save without comparing.
OutputItem CScriptSpreadProxy::SaveRegressionImage() { return image(nullptr, nullptr); }
OutputItem CScriptSpreadProxy::SaveRegressionImage(const char* label) { return image(label, nullptr); }
OutputItem CScriptSpreadProxy::SaveAndCompareRegressionImage(const OutputItem& e) { return image(nullptr, &e); }
// The script passes the earlier item first and the label second, while the helper takes them the
// other way round. The item's address is used only for the length of the call.
OutputItem CScriptSpreadProxy::SaveAndCompareRegressionImage(const OutputItem& e, const char* l) { return image(l, &e); }
OutputItem CScriptSpreadProxy::SaveRegressionXML() { return xml(nullptr, nullptr); }
OutputItem CScriptSpreadProxy::SaveRegressionXML(const char* label) { return xml(label, nullptr); }
OutputItem CScriptSpreadProxy::SaveAndCompareRegressionXML(const OutputItem& e) { return xml(nullptr, &e); }
OutputItem CScriptSpreadProxy::SaveAndCompareRegressionXML(const OutputItem& e, const char* l) { return xml(l, &e); }

// clip affects only what SaveLayerImage draws; the comparison is not told of it, so a script that
// compares two images has to pass the same value for both.
OutputItem CScriptLayerProxy::image(bool clip, const char* label, const OutputItem* earlier)
{
    const bool earlierValid = EarlierScriptItemValid(m_handle.get(), earlier);
    if (!CheckUsable())
        return {};
    const OutputItem item = SaveLayerImage(*m_handle, *m_layer, clip, label);
    return earlier ? CompareScriptOutput(m_handle.get(), earlierValid, *earlier, item) : item;
}

OutputItem CScriptLayerProxy::xml(const char* label, const OutputItem* earlier)
{
    const bool earlierValid = EarlierScriptItemValid(m_handle.get(), earlier);
    if (!CheckUsable())
        return {};
    // As with spreads, the layer fills the node through its own GetProperties, and that call's
    // result becomes the callback's result.
    CLayer* layer = m_layer.get();
    const OutputItem item = SavePropertiesXml(*m_handle, "Layer", label,
                                              [layer](IClassProperty* node) { return layer->GetProperties(node); });
    return earlier ? CompareScriptOutput(m_handle.get(), earlierValid, *earlier, item) : item;
}

OutputItem CScriptLayerProxy::SaveRegressionImage(bool c) { return image(c, nullptr, nullptr); }
OutputItem CScriptLayerProxy::SaveRegressionImage(bool c, const char* l) { return image(c, l, nullptr); }
OutputItem CScriptLayerProxy::SaveAndCompareRegressionImage(bool c, const OutputItem& e) { return image(c, nullptr, &e); }
OutputItem CScriptLayerProxy::SaveAndCompareRegressionImage(bool c, const OutputItem& e, const char* l) { return image(c, l, &e); }
OutputItem CScriptLayerProxy::SaveRegressionXML() { return xml(nullptr, nullptr); }
OutputItem CScriptLayerProxy::SaveRegressionXML(const char* label) { return xml(label, nullptr); }
OutputItem CScriptLayerProxy::SaveAndCompareRegressionXML(const OutputItem& e) { return xml(nullptr, &e); }
OutputItem CScriptLayerProxy::SaveAndCompareRegressionXML(const OutputItem& e, const char* l) { return xml(l, &e); }

OutputItem CScriptDrawObjectProxy::xml(const char* label, const OutputItem* earlier)
{
    const bool earlierValid = EarlierScriptItemValid(m_handle.get(), earlier);
    if (!CheckUsable())
        return {};
    CBaseDo* object = m_object.get();
    // Unlike a spread or layer, the object is put into the node whole, under the class name it
    // reports for output, and the callback reports success whatever PutObject did.
    const OutputItem item = SavePropertiesXml(*m_handle, "DrawObject", label, [object](IClassProperty* node) {
        node->PutObject(object, object->GetOutputRuntimeClassName());
        return true;
    });
    return earlier ? CompareScriptOutput(m_handle.get(), earlierValid, *earlier, item) : item;
}

OutputItem CScriptDrawObjectProxy::SaveRegressionXML() { return xml(nullptr, nullptr); }
OutputItem CScriptDrawObjectProxy::SaveRegressionXML(const char* label) { return xml(label, nullptr); }
OutputItem CScriptDrawObjectProxy::SaveAndCompareRegressionXML(const OutputItem& e) { return xml(nullptr, &e); }
OutputItem CScriptDrawObjectProxy::SaveAndCompareRegressionXML(const OutputItem& e, const char* l) { return xml(l, &e); }

// ---- Objects from resources ----

CScriptDrawObjectProxy CScriptDocProxy::CreateDrawObject(const Resource& source)
{
    // A proxy without a handle or document gives an empty proxy silently; only a bad resource is
    // reported to the script.
    if (!m_handle || !m_handle->GetDocument())
        return {};
    if (!source.IsValid()) {
        ReportError(m_handle.get(), "Resource not valid");
        return {};
    }
    const CPtr<CBaseDo> object = ReadScriptObject(*m_handle, source);
    // An object that could not be read becomes an empty proxy, so the caller has to test the
    // result before using it.
    return object ? CScriptDrawObjectProxy(m_handle, object) : CScriptDrawObjectProxy();
}

CScriptDrawObjectProxy CScriptDocProxy::CreateDrawObject(const char* resourceName)
{
    // Looking up a name needs the core as well as the document, and the null test on the name
    // comes before its conversion from UTF-8.
    if (!m_handle || !m_handle->GetDocument() || !m_handle->Core() || !resourceName)
        return {};
    const Resource resource = m_handle->Core()->GetResource(QString::fromUtf8(resourceName));
    // A name that finds no valid resource ends here, so it does not reach the "Resource not valid"
    // report of the overload it would otherwise call.
    return resource.IsValid() ? CreateDrawObject(resource) : CScriptDrawObjectProxy();
}

bool CScriptDocProxy::CreateDrawObject(CScriptDrawObjectArray& into, const Resource& source)
{
    if (!m_handle || !m_handle->GetDocument())
        return false;
    if (!source.IsValid()) {
        ReportError(m_handle.get(), "Resource not valid");
        return false;
    }
    const CPtr<CBaseDo> object = ReadScriptObject(*m_handle, source);
    if (!object)
        return false;
    // Appending comes last, after each check and the read, so a false result leaves the caller's
    // array as it was.
    into.Append(object);
    return true;
}

bool CScriptDocProxy::CreateDrawObject(CScriptDrawObjectArray& into, const char* resourceName)
{
    if (!m_handle || !m_handle->GetDocument() || !m_handle->Core() || !resourceName)
        return false;
    const Resource resource = m_handle->Core()->GetResource(QString::fromUtf8(resourceName));
    // The short circuit keeps an unknown name silent, as in the overload that returns a proxy.
    return resource.IsValid() && CreateDrawObject(into, resource);
}

CScriptDrawObjectArray CScriptDocProxy::CreateDrawObjectArray() { return CScriptDrawObjectArray(m_handle); }

CScriptDrawObjectArray CScriptDocProxy::CreateDrawObjectArray(const Resource& source)
{
    if (!m_handle || !m_handle->GetDocument())
        return {};
    CScriptDrawObjectArray array(m_handle);
    std::vector<CPtr<CBaseDo>> objects;
    // Objects are collected in a local list first and then appended in that order. If none are
    // read, the result is an empty array that still carries the handle.
    ReadScriptObjects(*m_handle, source, objects);
    for (const CPtr<CBaseDo>& object : objects)
        array.Append(object);
    return array;
}

CScriptDrawObjectArray CScriptDocProxy::CreateDrawObjectArray(const char* resourceName)
{
    if (!m_handle || !m_handle->GetDocument())
        return {};
    // A missing core or a null name yields a default Resource, so these cases share the validity
    // test below with a name that was not found.
    const Resource resource = m_handle->Core() && resourceName
                                  ? m_handle->Core()->GetResource(QString::fromUtf8(resourceName))
                                  : Resource();
    // Here the empty array is bound to the handle, whereas the missing document above gives a
    // default array without one.
    if (!resource.IsValid())
        return CScriptDrawObjectArray(m_handle);
    return CreateDrawObjectArray(resource);
}
