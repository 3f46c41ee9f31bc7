#include "decor/sentiment/SentimentSet.h"

#include "decor/sentiment/SentimentCollection.h"

#include <QCoreApplication>

SentimentSet& SentimentSet::Instance()
{
    static SentimentSet set;
    // Collections hold draw objects and text roots, which must go while the application's services still stand.
    static const bool releasedAtExit = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine([] { Instance().Unload(); });
        return true;
    }();
    (void)releasedAtExit;
    return set;
}

CPtr<OCConfigurableCollection> SentimentSet::CreateCollection() const
{
    return Kernel::MakePtr<SentimentCollection>();
}

QString SentimentSet::GetFolderName() const
{
    return QStringLiteral("SentimentSet");
}
