/*
 * Stores a preferences key with two optional text-attribute deltas as child objects beside what
 * the Key base stores. Writing and reading both let Key go first and stop when it fails; one
 * template each then handles a single delta, so both delta classes follow the same rules.
 */
#include "document/KeyStory.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/ChildObjectRead.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/AttsDelta.h"

OC_IMPLEMENT_DYNCREATE(KeyStory, "KeyStory")

namespace {

template <class Delta>
void writeDelta(IClassProperty* node, const char* name, const CPtr<Delta>& delta)
{
    // The cast is made at run time, so a delta that cannot write itself is treated like an absent
    // one: no child, or an empty one when the node writes defaults.
    auto* handler = dynamic_cast<IPropHandler*>(delta.get());
    if (!handler && !node->WritesDefaults())
        return;
    IClassProperty* child = node->PutChild(name);
    if (handler)
        child->PutObject(handler, handler->GetOutputRuntimeClassName());
}

// The delta stored under name, or none when there is none or it is some other kind of object.
template <class Delta>
CPtr<Delta> readDelta(IClassProperty* node, const char* name)
{
    return CPtr<Delta>(ReadChildObject<Delta>(node, name, ChildWithoutClass::Quiet));
}

} // namespace

KeyStory::KeyStory() = default;

KeyStory::~KeyStory() = default;

CPtr<Lettrix::CParaAttsDelta> KeyStory::GetParaDelta() const { return m_paraDelta; }
CPtr<Lettrix::CGlyphAttsDelta> KeyStory::GetGlyphDelta() const { return m_glyphDelta; }
void KeyStory::SetParaDelta(const CPtr<Lettrix::CParaAttsDelta>& delta) { m_paraDelta = delta; }
void KeyStory::SetGlyphDelta(const CPtr<Lettrix::CGlyphAttsDelta>& delta) { m_glyphDelta = delta; }

bool KeyStory::GetProperties(IClassProperty* node)
{
    if (!Key::GetProperties(node))
        return false;
    writeDelta(node, "ParaDelta", m_paraDelta);
    writeDelta(node, "GlyphDelta", m_glyphDelta);
    return true;
}

bool KeyStory::SetProperties(IClassProperty* node)
{
    if (!Key::SetProperties(node))
        return false;
    // Both members are replaced on each read: a delta missing from the node ends up null instead
    // of keeping its old value.
    m_paraDelta = readDelta<Lettrix::CParaAttsDelta>(node, "ParaDelta");
    m_glyphDelta = readDelta<Lettrix::CGlyphAttsDelta>(node, "GlyphDelta");
    return true;
}
