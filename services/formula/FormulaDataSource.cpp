#include "services/formula/FormulaDataSource.h"

#include "services/formula/DataLayerFormulaSource.h"

namespace {
FormulaDataSource* g_installed = nullptr;
}

FormulaDataSource& FormulaDataSource::Current() {
    static DataLayerFormulaSource dataLayer;
    return g_installed ? *g_installed : dataLayer;
}

void FormulaDataSource::Install(FormulaDataSource* source) {
    g_installed = source;
}
