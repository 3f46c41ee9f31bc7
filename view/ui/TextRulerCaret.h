#pragma once
// Where the text caret stands, marked on the view's rulers: the mark follows the caret as it moves, and goes when
// the caret is hidden.
class RulerMan;

namespace OuiLettrix {
class CCaret;
}

void MarkCaretOnRulers(const OuiLettrix::CCaret* caret, RulerMan* rulers);
