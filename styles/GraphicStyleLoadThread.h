#pragma once
// CGraphicStyleLoadThread: delivers the previews of one category (and sub-category) of styles in the order
// they are shown, one notification per style file, without reading the styles themselves. The order is the
// category's "gs_order.xml" (the user's, else the installation's), then the other styles by name; a style name
// in several style folders comes from the last of them (the user's). The finished signal follows the last
// notification, also after an abort and when files can't be read. Handlers run on the worker thread.
#include "platform/common/OCWorkerThread.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <boost/signals2/signal.hpp>

#include <cstdint>

class CGraphicStyleLoadThread;

struct CGraphicStyleLoadNotify {
    QString m_path;
    std::uint64_t m_cookie = 0;
    // Null when the picture can't be decoded.
    QImage m_preview;
    const OCWorkerThread* m_sender = nullptr;
};

class CGraphicStyleLoadThread : public OCWorkerThread {
public:
    // folders: the style folders to look in, in order (GraphicStyleFolders::GetFolders with the user's last);
    // userFolder and installedFolder: where the order files are looked for.
    CGraphicStyleLoadThread(QStringList folders, QString userFolder, QString installedFolder, QString category,
                            QString subcategory, std::uint64_t cookie);
    ~CGraphicStyleLoadThread() override;

    // The style files of the category in display order, given the order file's names; pure, for any thread.
    static QStringList OrderStyleFiles(const QStringList& folders, const QString& relative,
                                       const QStringList& order);

    boost::signals2::signal<void(CGraphicStyleLoadNotify&)> m_loadSignal;
    boost::signals2::signal<void(std::uint64_t)> m_finishedSignal;

protected:
    void Go() override;
    void OnExit() override;

private:
    const std::uint64_t m_cookie;
    const QString m_category;
    const QString m_subcategory;
    const QStringList m_folders;
    const QString m_userFolder;
    const QString m_installedFolder;
};
