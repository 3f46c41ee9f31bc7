#pragma once
// StoryPreview: the sample of a text preview, a temporary story in a text root (the document's) with one
// layout, one column and a selection. Temporary stories are never saved nor shown on a page, and the sample
// leaves its root when released (a new root, Rebuild, destruction), so the root holds as many stories as
// before however the preview ends. The edits below change the sample directly: they make no undo step and
// raise no text event.
#include "platform/kernel/Ptr.h"

#include <QString>

namespace Lettrix {
class CColumn;
class CFactory;
class CGlyphAttsDelta;
class CLayout;
class CParaAttsDelta;
class CRoot;
class CSelection;
class CStory;
} // namespace Lettrix

class StoryPreview {
public:
    StoryPreview();
    virtual ~StoryPreview();
    StoryPreview(const StoryPreview&) = delete;
    StoryPreview& operator=(const StoryPreview&) = delete;

    // ---- The sample's root ----
    // Once only: makes the sample in root and lets the subclass set it up; later calls do nothing.
    virtual void Attach(Lettrix::CRoot* root);
    // Makes the sample anew in the same root.
    void Rebuild();
    // Moves the sample to root (null releases it); the first root given attaches.
    void SetRoot(Lettrix::CRoot* root);

    // ---- Filling ----
    // Replaces the selection with text (10 a paragraph end, 9 a tab); the caret then follows it.
    void InsertText(const QString& text);
    void SetText(const QString& text);
    // Apply to the paragraphs first..last (clamped to the story), then select them.
    void ApplyParaDelta(const Lettrix::CParaAttsDelta& delta, int first, int last);
    void ApplyGlyphDelta(const Lettrix::CGlyphAttsDelta& delta, int first, int last);
    void ApplyParaDeltaToAll(const Lettrix::CParaAttsDelta& delta);
    void ApplyGlyphDeltaToAll(const Lettrix::CGlyphAttsDelta& delta);
    void ApplyParaDeltaToFirst(const Lettrix::CParaAttsDelta& delta);
    void ApplyGlyphDeltaToFirst(const Lettrix::CGlyphAttsDelta& delta);
    void ApplyParaDeltaToLast(const Lettrix::CParaAttsDelta& delta);
    void ApplyGlyphDeltaToLast(const Lettrix::CGlyphAttsDelta& delta);

    // ---- Inspect ----
    bool IsAttached() const { return m_attached; }
    Lettrix::CRoot* GetRoot() const { return m_root; }
    Lettrix::CStory* GetStory() const { return m_story.get(); }
    Lettrix::CLayout* GetLayout() const { return m_layout.get(); }
    Lettrix::CColumn* GetColumn() const { return m_column.get(); }
    Lettrix::CSelection* GetSelection() const { return m_selection.get(); }
    // The root's factory; null without a root.
    Lettrix::CFactory* GetFactory() const;
    void ComposeColumn();

protected:
    // Makes the sample in root: story (temporary, appended to the root), layout, column, selection.
    void CreateStory(Lettrix::CRoot* root);
    // The subclass fills and sets up the new sample.
    virtual void OnStoryCreated() {}
    // Takes the sample out of its root and drops it.
    void ReleaseStory();
    void SetAttached(bool attached) { m_attached = attached; }

private:
    int lastParagraph() const;

    Lettrix::CRoot* m_root = nullptr;
    CPtr<Lettrix::CStory> m_story;
    CPtr<Lettrix::CLayout> m_layout;
    CPtr<Lettrix::CColumn> m_column;
    CPtr<Lettrix::CSelection> m_selection;
    bool m_attached = false;
};
