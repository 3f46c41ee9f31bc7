#pragma once
// Text edits over the objects of a selection, as one undo step: a text command of the engine is performed on
// the story of every selected text (a copy of the command for each story but the last, so that each keeps its
// own undo), and the undo events that add text to, or take it from, a filled object and restore the frame
// settings of texts.
#include "platform/kernel/Ptr.h"
#include "text/TextAttAtts.h"
#include "document/UndoEvent.h"

#include <QString>

#include <memory>
#include <vector>

class CBaseDo;
class CSelection;
class CTextAtt;

namespace Lettrix {
class CCmd;
class CGlyphAttsDelta;
class CParaAttsDelta;
class CSelection;
}

// The text selection a command acts on in one story: the story's own current selection, or a temporary copy
// of it with everything selected (selectAll, or a selection that is not the current one) or reduced to its
// start (selectAtStart).
class CStoryTextSelection {
public:
    CStoryTextSelection(CTextAtt* text, bool selectAll, bool selectAtStart);
    CStoryTextSelection(const CPtr<CBaseDo>& object, bool selectAll);
    CStoryTextSelection(const CStoryTextSelection&) = delete;
    CStoryTextSelection& operator=(const CStoryTextSelection&) = delete;
    // Null when there is no text to act on.
    Lettrix::CSelection* Get() const { return m_target; }

private:
    CPtr<Lettrix::CSelection> m_copy;
    Lettrix::CSelection* m_target = nullptr;
};

// Performs command on every story of the selection's objects (count: the stories it was given to); an edit is
// one undo step described by undoText, kept only when record is set (otherwise the views are told to redraw).
// A selection without stories does nothing.
int ApplyStoryCommand(CSelection& selection, const CPtr<Lettrix::CCmd>& command, bool selectAll,
                      const QString& undoText, bool record, bool selectAtStart = false);
int ApplySelectionGlyphDelta(CSelection& selection, const Lettrix::CGlyphAttsDelta& delta, bool selectAll,
                             const QString& undoText, bool record);
int ApplySelectionParagraphDelta(CSelection& selection, const Lettrix::CParaAttsDelta& delta, bool selectAll,
                                 const QString& undoText, bool record);
// The delta with paragraph boolean 0 off on every selected paragraph; when the delta turns it on, it is then
// turned on at the start of each story's selection only. One undo step.
void ApplySelectionParagraphDeltaTwice(CSelection& selection, const Lettrix::CParaAttsDelta& delta);

// Records an object's text (or that it has none); applying gives the object that text back and returns the
// event that undoes it.
class CUndoAddTextAtt : public CUndoEvent {
public:
    CUndoAddTextAtt(CVantilDoc* document, int spreadIndex, const CPtr<CBaseDo>& object);
    std::unique_ptr<CUndoEvent> Apply() override;

private:
    CPtr<CBaseDo> m_object;
    CPtr<CTextAtt> m_text;
};

// Records the frame settings of texts; applying writes every field back and returns the event that undoes it.
class CUndoTextAttAtts : public CUndoEvent {
public:
    CUndoTextAttAtts(CVantilDoc* document, CTextAtt* text);
    virtual void AddTextAtt(CTextAtt* text);
    std::unique_ptr<CUndoEvent> Apply() override;

private:
    std::vector<CPtr<CTextAtt>> m_texts;
    std::vector<CTextAttAtts> m_settings;
};

// Gives the single selected shape (or the filled objects inside it) new text with the defaults of its kind, as
// one undo step "Add Text".
class COptionalTextAttCreator {
public:
    explicit COptionalTextAttCreator(CSelection& selection);
};

// Takes the text of the single selected object away (only empty text unless force), as one undo step
// "Remove Text"; a text object on a layer is deleted instead.
class COptionalTextAttRemover {
public:
    COptionalTextAttRemover(CSelection& selection, bool force);
};
