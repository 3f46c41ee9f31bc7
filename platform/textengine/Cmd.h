#pragma once
// CCmd: one text command performed on a selection. Do records the story and what undo needs, so the command
// works after the selection it was done on is gone and may live on the document's stack.
//
// CCmdEdit is the base of commands that change text or attributes: it snapshots the paragraphs the command
// will touch before Apply and the ones that stand there after it; Undo and Redo swap them back and restore
// the selection's range.
#include "platform/common/OCCmd.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Story.h"

#include <QString>

namespace Lettrix {

class CSelection;

class CCmd : public OCCmd {
public:
    // Performs the command on sel; false when it changed nothing (it then has nothing to undo).
    virtual bool Do(CSelection& sel) = 0;
    QString GetDescription(int maxLen) const override;
    // On a command stack: Do on the text selection the stack passes; false for any other target.
    bool BaseDo(IOCCmdTarget* target) override;

protected:
    explicit CCmd(QString description) : m_description(std::move(description)) {}
    CCmd(const CCmd& other) = default;

private:
    QString m_description;
};

class CCmdEdit : public CCmd {
public:
    bool Do(CSelection& sel) final;
    bool Undo() override;
    bool Redo() override;
    bool IsEdit() const override { return m_isEdit; }
    // Done, but it turned out to set only a caret's typing attributes: nothing for an undo step. A selecting
    // command is a step of its own.
    bool ChangedNothing() const override { return m_done && !m_isEdit && !IsSelectOnly(); }
    bool CanUndo() const override { return m_done; }
    // Folds a following command that CanMerge accepted into this one: one undo then takes both back.
    bool Merge(OCCmd* next) override;
    // The story the command changed; null until it was done.
    CStory* GetStory() const { return m_story.get(); }

protected:
    using CCmd::CCmd;
    CCmdEdit(const CCmdEdit& other);

    // Whether next, done right after this one, carries on from where this one left the text: the same selection
    // of the same story, next done at the caret this command left, with no move of the selection in between
    // (a click, an arrow key, an undo). Typing and deleting merge runs of themselves on top of it.
    bool ContinuesWith(const CCmdEdit& next) const;

    // The paragraphs Apply may change (their index range), or false when it has nothing to do.
    virtual bool Span(const CSelection& sel, int& first, int& last) const;
    // Changes story and moves sel; false when nothing changed.
    virtual bool Apply(CStory& story, CSelection& sel) = 0;
    // For commands that turn out to change only the selection (formatting a caret's typing attributes).
    void SetIsEdit(bool isEdit) { m_isEdit = isEdit; }
    // The changed glyphs [begin, end) need checking again; the words around them too.
    static void ResetSpellStatus(CStory& story, int begin, int end);

private:
    CPtr<CStory> m_story;
    CPtr<CSelection> m_selection;
    int m_first = 0;
    int m_oldCount = 0;
    int m_newCount = 0;
    std::vector<CStory::ParaContent> m_old;
    std::vector<CStory::ParaContent> m_new;   // taken when undone, given back when redone
    int m_anchorBefore = 0, m_caretBefore = 0, m_anchorAfter = 0, m_caretAfter = 0;
    unsigned m_movesBefore = 0, m_movesAfter = 0;   // the selection's move count around Do
    bool m_done = false;
    bool m_isEdit = true;
};

} // namespace Lettrix
