// Puts the default page setup back when a test that makes it a chosen one ends, so that later tests start new
// projects from the usual one.
#pragma once

#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"

#include <memory>

class DefaultPageSetupKeeper {
public:
    DefaultPageSetupKeeper()
        : m_model(*CVnDocModel::GetDefaultModel(CVnDocModel::TypeNormal)),
          m_printInfo(CVnDocPrintInfo::GetDefaultPrintInfo()->Clone())
    {
    }
    ~DefaultPageSetupKeeper()
    {
        CVnDocModel::SetDefaultModel(CVnDocModel::TypeNormal, m_model);
        CVnDocModel::GetDefaultModel(CVnDocModel::TypeNormal)->SaveDefaultConfiguration();
        CVnDocPrintInfo::SetDefaultPrintInfo(*m_printInfo);
        CVnDocPrintInfo::GetDefaultPrintInfo()->SaveDefaultConfiguration();
    }
    DefaultPageSetupKeeper(const DefaultPageSetupKeeper&) = delete;
    DefaultPageSetupKeeper& operator=(const DefaultPageSetupKeeper&) = delete;

private:
    CVnDocModel m_model;
    std::unique_ptr<CVnDocPrintInfo> m_printInfo;
};
