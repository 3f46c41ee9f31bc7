#pragma once
// Story visitors: object walks that reach the text attachments of the objects they meet. A filled object with
// text gives its attachment and is not entered further; other containers are entered; everything else is
// skipped. Each visitor says only what it does with one attachment. Start them like any object visitor
// (VisitDocument, VisitSelection, VisitChildren).
#include "objects/ObjectVisitor.h"
#include "platform/kernel/Ptr.h"
#include "platform/textengine/Cmd.h"

class CTextAtt;

namespace Lettrix {
class CRoot;
class CVisitorLogical;
}

class CStoryVisitor : public CObjectVisitor {
public:
    CStoryVisitor();
    void VisitObject(const CPtr<CBaseDo>& object) override;
    virtual void VisitStory(CTextAtt& text) = 0;
};

// Hands each story to an engine logical visitor (the font collector, for one), under the story's lock.
class CStoryLogicalVisitor : public CStoryVisitor {
public:
    explicit CStoryLogicalVisitor(Lettrix::CVisitorLogical& logicalVisitor) : m_logicalVisitor(logicalVisitor) {}
    void VisitStory(CTextAtt& text) override;

private:
    Lettrix::CVisitorLogical& m_logicalVisitor;
};

// Moves each story into the root (null: out of every root), as documents do with inserted or read objects.
class CRegisterStoriesVisitor : public CStoryVisitor {
public:
    explicit CRegisterStoriesVisitor(Lettrix::CRoot* root) : m_root(root) {}
    void VisitStory(CTextAtt& text) override;

private:
    Lettrix::CRoot* m_root;
};

class CStoryCounter : public CStoryVisitor {
public:
    void VisitStory(CTextAtt&) override { ++m_count; }
    int GetCount() const { return m_count; }

private:
    int m_count = 0;
};

// Runs a copy of one engine command over the whole of each story; counts the stories it changed.
class CStoryApplyer : public CStoryVisitor {
public:
    explicit CStoryApplyer(CPtr<Lettrix::CCmd> command) : m_command(std::move(command)) {}
    void VisitStory(CTextAtt& text) override;
    int GetChangedCount() const { return m_changed; }

private:
    CPtr<Lettrix::CCmd> m_command;
    int m_changed = 0;
};

// Counts the filled objects under a container that allow a text operation of a kind, entering only the nested
// containers that let the kind through.
class CStoryPermissionCounter : public CObjectVisitor {
public:
    CStoryPermissionCounter();
    int Count(CDoContainer* container, int kind);
    int CountWithKind2(CDoContainer* container) { return Count(container, 2); }
    void VisitChildrenEx(CDoContainer* container) override;
    void VisitObjectEx(const CPtr<CBaseDo>& object) override;

private:
    int m_count = 0;
    int m_kind = 0;
};
