#pragma once
// The application's open projects as restart recovery sees them: the template's documents, its open and close
// operations and the main window.
#include "document/RestartDocumentHost.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class CVNTemplate;
class CVantilDoc;

class AppRestartHost final : public RestartDocumentHost {
public:
    explicit AppRestartHost(CVNTemplate& docTemplate);
    ~AppRestartHost() override;
    AppRestartHost(const AppRestartHost&) = delete;
    AppRestartHost& operator=(const AppRestartHost&) = delete;

    void SetMainWindow(QWidget* window) { m_mainWindow = window; }

    bool HasTemplate() const override { return true; }
    bool HasProgramTemplate() const override { return true; }
    std::vector<RestartDocument*> GetDocuments() override;
    // A copy from the restart folder is opened without joining the recent-file list: it is deleted once open.
    RestartDocument* OpenDocumentFile(const QString& path) override;
    void CloseAllDocumentsForSessionEnd() override;
    bool RedrawMainWindow() override;

private:
    class Document;
    RestartDocument* wrap(CVantilDoc& document);

    CVNTemplate& m_template;
    QPointer<QWidget> m_mainWindow;
    std::vector<std::unique_ptr<Document>> m_wrapped;   // valid until the documents close
};
