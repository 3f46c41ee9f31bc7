// Puts the default page setup and the page type used last back when a test that makes them a chosen one ends, so
// that later tests start new projects from the usual ones.
#pragma once

#include "document/PageTypeLoader.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

#include <memory>

class DefaultPageSetupKeeper {
public:
    DefaultPageSetupKeeper()
        : m_model(*CVnDocModel::GetDefaultModel(CVnDocModel::TypeNormal)),
          m_printInfo(CVnDocPrintInfo::GetDefaultPrintInfo()->Clone()),
          m_lastPageType(PageTypeLoader::GetLastPageTypeKey())
    {
    }
    ~DefaultPageSetupKeeper()
    {
        CVnDocModel::SetDefaultModel(CVnDocModel::TypeNormal, m_model);
        CVnDocModel::GetDefaultModel(CVnDocModel::TypeNormal)->SaveDefaultConfiguration();
        CVnDocPrintInfo::SetDefaultPrintInfo(*m_printInfo);
        CVnDocPrintInfo::GetDefaultPrintInfo()->SaveDefaultConfiguration();
        if (OCRegistry* user = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
            user->Set(QStringLiteral("Misc"), QStringLiteral("LastPageTypeRelativePath"), m_lastPageType);
    }
    DefaultPageSetupKeeper(const DefaultPageSetupKeeper&) = delete;
    DefaultPageSetupKeeper& operator=(const DefaultPageSetupKeeper&) = delete;

private:
    CVnDocModel m_model;
    std::unique_ptr<CVnDocPrintInfo> m_printInfo;
    QString m_lastPageType;
};
