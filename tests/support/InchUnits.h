// A fixture under which lengths show in inches at 72000 units per inch, with the C locale's decimal point. The
// units module is process-wide, so the fixture puts back what it found.
#pragma once

#include "units/Units.h"

#include <QLocale>

#include <gtest/gtest.h>

class InchUnitsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale = QLocale();
        QLocale::setDefault(QLocale::c());
        m_unitsPerInch = GetUnitsPerInch();
        m_unit = GetHorizontalUnit();
        SetUnitsPerInch(72000);
        SetHorizontalUnit(1);
        SetVerticalUnit(1);
    }
    void TearDown() override
    {
        SetUnitsPerInch(m_unitsPerInch);
        SetHorizontalUnit(m_unit);
        SetVerticalUnit(m_unit);
        QLocale::setDefault(m_locale);
    }

private:
    QLocale m_locale;
    double m_unitsPerInch = 0;
    int m_unit = 0;
};
