#pragma once
// ITextDocument: what the text's document-wide passes (the spell checker marking or checking every story again)
// ask of the document that holds the stories. The document implements it.
#include <functional>

namespace Lettrix {
class CRoot;
class CStory;
} // namespace Lettrix

class ITextDocument {
public:
    // The root every story of the document is in; null when there is none.
    virtual Lettrix::CRoot* GetTextRoot() const = 0;
    // Calls visit with the story of every text of every object of the document, in the document's order.
    virtual void VisitStories(const std::function<void(Lettrix::CStory&)>& visit) = 0;
    // Runs a change to the text of the whole document as one command group, the views told to redraw before
    // the change and after it.
    virtual void ChangeAllText(const std::function<void()>& change) = 0;

protected:
    ~ITextDocument() = default;
};
