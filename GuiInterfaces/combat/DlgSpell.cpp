#include "GuiInterfaces/combat/DlgSpell.h"

#include "GuiInterfaces/slots/SlotObjectFactory.h"
#include "GuiInterfaces/slots/SpellSlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/SpellTemplate.h"

DlgSpell* g_pDlgSpell = nullptr;

DlgSpell::DlgSpell() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSpell = this;
}

DlgSpell::~DlgSpell() {
    for (auto& entry : objects_) entry.second->Release();
    if (g_pDlgSpell == this) g_pDlgSpell = nullptr;
}

bool DlgSpell::IsPositionInTab(std::int32_t tabBase, std::int32_t position) {
    switch (tabBase) {
        case -1:
            return position == -1;
        case 0:
        case 100:
        case 200:
            return position >= tabBase && position <= tabBase + 99;
        case 5000:
            return position >= 5000 && position <= 5799;
        case 1000:
        case 2000:
        case 3000:
        case 4000:
        case 6000:
        case 7000:
        case 8000:
            return position >= tabBase && position <= tabBase + 999;
        default:
            return false;
    }
}

SpellSlotObject* DlgSpell::FindSpellObject(std::int32_t bookPosition) {
    if (!g_pSpellSpec || !g_pDataTemplate) return nullptr;
    for (const LearnedSpell& spell : g_pSpellSpec->GetLearnedSpellList()) {
        const SpellTemplate* t = g_pDataTemplate->GetSpellTemplate(spell.spellId);
        if (!t || t->bookPosition != bookPosition) continue;
        auto it = objects_.find(bookPosition);
        if (it == objects_.end()) {
            SpellSlotObject* made = MakeSpellSlotObject(&spell);
            if (!made) return nullptr;
            made->AddRef();
            it = objects_.emplace(bookPosition, made).first;
        }
        SpellSlotObject* object = it->second;
        object->SetSpell(spell.spellId, spell.level, SpellSlotObject::kLearned);
        UpdateSpellCooldown(object, spell.spellId);
        return object;
    }
    return nullptr;
}

void DlgSpell::UpdateSpellCooldown(SpellSlotObject* object, std::int32_t spellId) {
    if (!object || !g_pSpellSpec) return;
    std::int32_t level = 0;
    float remaining = 0;
    g_pSpellSpec->GetSpellLevel(spellId, level, remaining);
    object->SetCooldownRemaining(remaining > 0 ? remaining : 0);
}
