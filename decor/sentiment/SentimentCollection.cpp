/*
 * Stores a list of sentiments and reads or writes it with a private text root set as the session's
 * context. The root is put in place before any sentiment is handled, so that text objects met on
 * the way can find it. The root uses the story factory through a raw pointer, so the factory is
 * declared first: it is built before the root and destroyed after it.
 */
#include "decor/sentiment/SentimentCollection.h"

#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Unit.h"
#include "text/StoryFactory.h"

namespace {

constexpr const char* kSentimentList = "Sentiments";
// The document's unit: text read here keeps its measures when it is inserted into a document.
constexpr int kSentimentTextUnit = 72000;

} // namespace

SentimentCollection::SentimentCollection()
    : m_storyFactory(std::make_unique<CStoryFactory>()),
      m_textRoot(std::make_unique<Lettrix::CRoot>(m_storyFactory.get(), Lettrix::CUnit(kSentimentTextUnit)))
{
    m_textRoot->SetIsSpellCheckEnabled(false);
}

// Members are destroyed in reverse order of declaration, which would take m_textRoot away before
// m_sentiments; the explicit clear turns that order round.
SentimentCollection::~SentimentCollection()
{
    // The sentiments' text lives in the root: they go first.
    m_sentiments.clear();
}

bool SentimentCollection::RemoveAt(int index)
{
    if (index < 0 || index >= GetCount())
        return false;
    m_sentiments.erase(m_sentiments.begin() + index);
    return true;
}

QString SentimentCollection::GetRuntimeClassName() const
{
    return QStringLiteral("SentimentCollection");
}

// Without a session the node is left as it is. The context is not put back afterwards.
void SentimentCollection::useTextRoot(IClassProperty* node) const
{
    if (OCClassPropertySession* session = node->GetSession())
        session->SetContext(m_textRoot.get());
}

bool SentimentCollection::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    useTextRoot(node);
    IClassProperty* list = node->PutChild(kSentimentList);
    for (Sentiment& sentiment : m_sentiments)
        sentiment.GetProperties(list->PutChild(IClassProperty::ITEM_TAG));
    return true;
}

bool SentimentCollection::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    useTextRoot(node);
    const IClassProperty* list = node->GetChild(kSentimentList);
    if (!list && !node->ResetsMissing())
        return true;
    m_sentiments.clear();
    if (!list)
        return true;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    // A sentiment that lost some of its objects is both kept and counted: if one of three objects
    // fails, it stays with the other two and adds one to the skipped count. One that read without
    // error but holds no objects is counted and left out. Neither case makes the whole read fail.
    for (IClassProperty* item : items) {
        Sentiment sentiment;
        const bool read = sentiment.SetProperties(item);
        if (!sentiment.IsEmpty())
            m_sentiments.push_back(sentiment);
        if (!read || sentiment.IsEmpty())
            CountSkipped();
    }
    return true;
}
