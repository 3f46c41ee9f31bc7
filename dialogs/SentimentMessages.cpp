/*
 * Loads the sentiment dialogs' messages by string id; Format puts arguments into those that have
 * places for them.
 */
#include "dialogs/SentimentMessages.h"

#include "platform/common/OCResString.h"

namespace {

constexpr unsigned kIdsSentimentSaveFailed = 3210;
constexpr unsigned kIdsSentimentBadName = 39870;
constexpr unsigned kIdsSentimentUnreadable = 39871;

} // namespace

QString SentimentMessages::Format(unsigned stringId, const QStringList& args)
{
    const QString text = LoadResString(stringId);
    QString out;
    int next = 0;
    // Start of the part of the text not yet copied. The search runs over the text and not over the
    // output, so inserted arguments are not scanned: "%s or %s" with "a%s" and "b" gives "a%s or
    // b".
    int from = 0;
    // Filled by hand: a name may itself hold "%1" or "%s", which must stay as typed.
    for (int at = text.indexOf(QLatin1String("%s")); at >= 0; at = text.indexOf(QLatin1String("%s"), from)) {
        out += text.mid(from, at - from);
        // A marker without an argument left becomes empty; surplus arguments are ignored.
        out += next < args.size() ? args[next++] : QString();
        from = at + 2;
    }
    return out + text.mid(from);
}

QString SentimentMessages::SaveFailed()
{
    return LoadResString(kIdsSentimentSaveFailed);
}

QString SentimentMessages::BadName(const QString& name)
{
    return Format(kIdsSentimentBadName, {name});
}

QString SentimentMessages::Unreadable()
{
    return LoadResString(kIdsSentimentUnreadable);
}

QString SentimentMessages::BaseName()
{
    return QStringLiteral("Sentiments");
}
