#pragma once
// The texts the sentiment dialogs show, filled in.
#include <QString>
#include <QStringList>

namespace SentimentMessages {

// The string-table text with each "%s" replaced by the next of args.
QString Format(unsigned stringId, const QStringList& args);
// "There was a problem saving this collection!"
QString SaveFailed();
// A name that cannot become a file name, quoted.
QString BadName(const QString& name);
// A collection file that could not be read whole.
QString Unreadable();
// The label of the set's top item in the trees.
QString BaseName();

} // namespace SentimentMessages
