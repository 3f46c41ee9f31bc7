#pragma once
// CGraphicStyleSearchThread: finds, below every style folder, the style files whose tags or name hold a text,
// and delivers each match with its preview. A style matches when the text occurs in its tags joined by ",",
// then "," and its name, all lower-cased; the text is taken as given (the caller lower-cases it). The finished
// signal follows the last match, also after an abort and when files can't be read. Handlers run on the worker
// thread.
#include "platform/common/OCWorkerThread.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <boost/signals2/signal.hpp>

#include <cstdint>

struct CGraphicStyleSearchNotify {
    QString m_path;
    std::uint64_t m_cookie = 0;
    QImage m_preview;
    const OCWorkerThread* m_sender = nullptr;
};

class CGraphicStyleSearchThread : public OCWorkerThread {
public:
    // folders: the style folders to search below, in order.
    CGraphicStyleSearchThread(QStringList folders, QString text, std::uint64_t cookie);
    ~CGraphicStyleSearchThread() override;

    // Whether the style file at path with these tags matches text (already lower case).
    static bool Matches(const QString& text, const QStringList& tags, const QString& path);

    boost::signals2::signal<void(CGraphicStyleSearchNotify&)> m_searchSignal;
    boost::signals2::signal<void(std::uint64_t)> m_finishedSignal;

protected:
    void Go() override;
    void OnExit() override;

private:
    const std::uint64_t m_cookie;
    const QString m_text;
    const QStringList m_folders;
};
