#pragma once
// CRoot: the stories of one document (or pack, or preview) with their style sheet, unit and factory, and the
// one recursive lock callers hold around every call on those stories and their selections, on any thread.
#include "platform/common/OCEventRouter.h"
#include "platform/kernel/Ptr.h"
#include "platform/textengine/Unit.h"

#include <memory>
#include <mutex>
#include <vector>

class IClassProperty;
class OCFontMap;

namespace Lettrix {

class CExporter;
class CFactory;
class CImporter;
class CSelection;
class CSpell;
class CStory;
class CStyleSheet;

class CRoot {
public:
    // The root owns neither factory nor object factory: its creators delete the root first.
    CRoot(CFactory* factory, const CUnit& unit);
    ~CRoot();
    CRoot(const CRoot&) = delete;
    CRoot& operator=(const CRoot&) = delete;

    // Stories: Append ignores a member; Remove clears a current selection in that story.
    void Append(CStory* story);
    void Remove(CStory* story);
    // The stories that count (temporary ones are members but left out).
    int size() const;
    const std::vector<CPtr<CStory>>& GetStories() const { return m_stories; }
    // Removes every story and the current selection, and builds the style sheet again.
    void Reinit();
    // After loading: every glyph and paragraph without a set takes the style sheet's defaults.
    void MakeValid();

    // The selection in edit mode, or null.
    CSelection* GetCurrentSelection() const { return m_current.get(); }
    void SetCurrentSelection(CSelection* selection);

    // Objects that only move (in the stacking order, to another layer) take their stories out and put them
    // back. While a move is open, a story leaving with the current selection keeps it aside, and the selection
    // is current again, without a selection event, when the story comes back; a story that has not come back when
    // the last move closes loses it then. Selecting anything else in between drops what was kept.
    void BeginMove() { ++m_moves; }
    void EndMove();
    bool IsMoving() const { return m_moves > 0; }

    CFactory* GetFactory() const { return m_factory; }
    const CUnit& GetUnit() const { return m_unit; }
    const CStyleSheet& GetStyleSheet() const { return *m_styleSheet; }
    // The language of typed text and new stories.
    std::int32_t GetCurrentLanguage() const { return m_language; }
    void SetCurrentLanguage(std::int32_t language) { m_language = language; }

    // Spelling: the hook that checks words (counted; null: none) and the switch for checking as the user types.
    void SetSpellChecker(CSpell* spell);
    CSpell* GetSpellChecker() const { return m_spell.get(); }
    // Which installed faces stand in for the fonts the stories ask for that are missing (counted; null: none).
    void SetFontMap(OCFontMap* map);
    OCFontMap* GetFontMap() const { return m_fontMap.get(); }
    void SetIsSpellCheckEnabled(bool enabled) { m_spellEnabled = enabled; }
    bool IsSpellCheckEnabled() const { return m_spellEnabled; }
    // Checks the unchecked words of the current selection's story (when checking is on and hooked) and composes
    // its layouts.
    void FastUpdate();
    // Checks the unchecked words of every story (when checking is on and hooked) and composes every layout.
    void FullUpdate(bool redraw);

    // Events of this root's stories (Events.h).
    OCEventRouter& GetEventRouter() { return m_events; }
    // Clipboard formats, made once by the factory.
    CImporter& GetImporter();
    CExporter& GetExporter();

    // The "story" fork: the language and every story that is not temporary, each written by class name. Read
    // appends the stories read to those already here, then makes them valid; false when the fork is not one
    // this root wrote (nothing is then added).
    bool Write(IClassProperty* fork) const;
    bool Read(IClassProperty* fork);

    // The root's lock (recursive).
    void Lock() { m_lock.lock(); }
    void Unlock() { m_lock.unlock(); }
    std::recursive_mutex& GetLock() { return m_lock; }

private:
    CFactory* m_factory;
    CUnit m_unit;
    std::int32_t m_language;
    std::unique_ptr<CStyleSheet> m_styleSheet;
    std::vector<CPtr<CStory>> m_stories;
    CPtr<CSelection> m_current;
    CPtr<CSelection> m_movingSelection;   // the current selection while its story is out in a move
    int m_moves = 0;
    CPtr<CSpell> m_spell;
    CPtr<OCFontMap> m_fontMap;
    bool m_spellEnabled = false;
    OCEventRouter m_events;
    CPtr<CImporter> m_importer;
    CPtr<CExporter> m_exporter;
    std::recursive_mutex m_lock;
};

// Keeps a move open on a root (may be null) for its scope.
class CRootMoveScope {
public:
    explicit CRootMoveScope(CRoot* root) : m_root(root)
    {
        if (m_root)
            m_root->BeginMove();
    }
    ~CRootMoveScope()
    {
        if (m_root)
            m_root->EndMove();
    }
    CRootMoveScope(const CRootMoveScope&) = delete;
    CRootMoveScope& operator=(const CRootMoveScope&) = delete;

private:
    CRoot* m_root;
};

// Holds a root's lock for its scope.
class StoryRootLock {
public:
    explicit StoryRootLock(CRoot& root) : m_guard(root.GetLock()) {}

private:
    std::lock_guard<std::recursive_mutex> m_guard;
};

} // namespace Lettrix
