/*
 * Answers the formulas' lookups from three global managers and turns a missing manager into a null
 * result, which callers must check for.
 */
#include "services/formula/DataLayerFormulaSource.h"

#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"

const PlayerRecord* DataLayerFormulaSource::GetLocalPlayerRecord() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

const std::vector<ItemInstanceRecord>* DataLayerFormulaSource::GetContainer(int container) {
    // The address of the manager's own vector is passed on without a copy, so the caller must not
    // keep it past changes there.
    return g_pItemDAO ? &g_pItemDAO->GetContainer(container) : nullptr;
}

const ItemTemplate* DataLayerFormulaSource::GetItemTemplate(std::int32_t templateId) {
    return g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(templateId) : nullptr;
}

const FormulaTemplate* DataLayerFormulaSource::GetFormulaTemplate(std::int32_t formulaId) {
    return g_pDataTemplate ? g_pDataTemplate->GetFormulaTemplate(formulaId) : nullptr;
}
