#pragma once
// SentimentCollection: one stored collection of sentiments, in file order. Text objects of its sentiments are
// read and written in a text root of its own.
#include "decor/sentiment/Sentiment.h"
#include "platform/common/OCConfigurableCollection.h"

#include <memory>
#include <vector>

class CStoryFactory;
namespace Lettrix {
class CRoot;
}

class SentimentCollection : public OCConfigurableCollection {
public:
    SentimentCollection();
    ~SentimentCollection() override;

    // Inspect
    const std::vector<Sentiment>& GetSentiments() const { return m_sentiments; }
    int GetCount() const { return static_cast<int>(m_sentiments.size()); }
    Lettrix::CRoot* GetTextRoot() const { return m_textRoot.get(); }

    // Change
    void Add(const Sentiment& sentiment) { m_sentiments.push_back(sentiment); }
    // False outside 0..count-1; later sentiments move up.
    bool RemoveAt(int index);

    // Persistence: the list "Sentiments". Unreadable items are left out and counted as skipped; a missing list
    // keeps the sentiments when the reader keeps missing values.
    QString GetRuntimeClassName() const override;
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    void Clear() override { m_sentiments.clear(); }

private:
    void useTextRoot(IClassProperty* node) const;

    std::vector<Sentiment> m_sentiments;
    std::unique_ptr<CStoryFactory> m_storyFactory;
    std::unique_ptr<Lettrix::CRoot> m_textRoot;
};
