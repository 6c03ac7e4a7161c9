#include "datalayer/CSpellSpec.h"

#include <vector>

#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"

const SpellTemplate* CSpellSpec::GetPoseSpell(int pose) const {
    if (!g_pDataTemplate || pose < 0) return nullptr;
    std::int32_t profession = 0;
    if (g_pServerObjectMgr)
        if (const PlayerRecord* p = g_pServerObjectMgr->GetLocalPlayerRecord())
            profession = p->Attr(PlayerRecord::kProfession);
    std::vector<const SpellTemplate*> spells;
    for (std::int32_t prof : {profession, 0}) {
        g_pDataTemplate->GetProfessionSpellList(spells, prof);
        for (const SpellTemplate* s : spells)
            if (s->pose == pose) return s;
        if (prof == 0) break;
    }
    return nullptr;
}

std::uint32_t CSpellSpec::GetSpellGroup(std::int32_t spellId) const {
    if (!g_pDataTemplate) return 0;
    const SpellTemplate* spell = g_pDataTemplate->GetSpellTemplate(spellId);
    return spell ? static_cast<std::uint32_t>(spell->spellKind) : 0;
}
