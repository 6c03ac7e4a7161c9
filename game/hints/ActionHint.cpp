/*
 * Composes the tooltip of an action slot. ShowActionHint takes a tooltip from the pool, sets its
 * style and icon, and lets a temporary ActionHint write the text. GetText strings together bare
 * paragraphs, so the enclosing element 1 is added only when the content is set.
 */
#include "game/hints/ActionHint.h"

#include "datalayer/ActionSlotRecord.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "game/common/PooledObjectFactory.h"
#include "game/common/SharedChecks.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/CHUDRes.h"

namespace {
std::uint32_t StyleColour(int style) {
    return CHUDRes_Instance().GetColor(style);
}
} // namespace

ActionHint::ActionHint() = default;
ActionHint::~ActionHint() = default;

// Adds the text to the inherited builder and takes it out as one paragraph. Returning `out` lets
// GetText append the result in the same expression.
std::string* ActionHint::StyledLine(std::string* out, const std::string& utf8, int colourStyle, int fontStyle) {
    builder.AddText(utf8, StyleColour(colourStyle), fontStyle);
    builder.TakeParagraph(*out);
    return out;
}

std::string* ActionHint::GetText(std::string* out) {
    out->clear();
    if (!action_) return out;
    std::string line;
    *out += *StyledLine(&line, action_->name, 1211, kNameFontStyle);
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // The privilege check needs the local player's noble level and level; without a player record
    // the tooltip simply has no warning. Results 1 and 2 each add their own red line, other
    // results add none.
    if (action_->kind == 4 && player) {
        const int check = CheckNoblePrivilege(action_->privilegeType, player->Attr(PlayerRecord::kNobleLevel),
                                              player->Level());
        if (check == 1) *out += *KeyLine(&line, "IDS_HINT_NOBLE_LV_INVALID", kRed);
        if (check == 2) *out += *KeyLine(&line, "IDS_HINT_NOBLE_PLAYERLV_INVALID", kRed);
    }
    static const char* const kKindKeys[] = {"IDS_HINT_ACTION_BASE", "IDS_HINT_ACTION_INVITE", "IDS_HINT_ACTION_FACE",
                                            "IDS_HINT_ACTION_NOBLE"};
    // Kinds count from 1 and the key table from 0, so kind 4 reads entry 3, the noble key. A kind
    // outside 1 to 4 gets no kind line instead of reading past the table.
    if (action_->kind >= 1 && action_->kind <= 4)
        *out += *StyledLine(&line, hints::KeyTextA(kKindKeys[action_->kind - 1]), 1212, kFontStyle);
    *out += *StyledLine(&line, action_->description, 1213, kFontStyle);
    return out;
}

RichTooltip* ShowActionHint(const ActionSlotRecord* action) {
    if (!action) return nullptr;
    RichTooltip* tooltip = PooledObjectFactory_Instance()->NewRichTooltip();
    // The pool can come back without a tooltip, so callers must expect null for a valid action
    // too.
    if (!tooltip) return nullptr;
    tooltip->Init(200);
    tooltip->SetStyle(CHUDRes_Instance().GetSplitStyle(1010));
    tooltip->SetIcon(action->iconStyle);
    ActionHint hint;
    hint.SetAction(action);
    std::string text;
    hint.GetText(&text);
    tooltip->SetContent(RichMarkup_Open(1) + text + RichMarkup_Close(1));
    return tooltip;
}
