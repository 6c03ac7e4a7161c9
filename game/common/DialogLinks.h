// What the game's state and rules ask of dialogs, which live in the layer above them. Each entry starts
// empty, the answer of a client that never made that dialog; the dialog sets it when it is made, to a
// function that looks the dialog up again each time (so an entry never outlives what it reaches and is
// never cleared).
#pragma once

#include <cstdint>
#include <string>

class SlotObject;
struct ItemTemplate;

struct DialogLinks {
    // Chat: a slot's Ctrl+click, and a rich-text icon's, put the object's link into the chat input that
    // takes it (1 when one did); the gang's name of an appointment post.
    int (*insertSlotIntoChat)(SlotObject* object) = nullptr;
    int (*insertRichIconIntoChat)(SlotObject* object) = nullptr;
    std::wstring (*gangPostName)(int post) = nullptr;
    // Prompts: a line of the middle prompt's rolling text.
    void (*addRollingMessage)(const std::wstring& text, std::int32_t colour) = nullptr;
    // Combat: the shortcut bar's experience figure (false without the bar); the trump bar's automatic
    // activation with its XP gauge full.
    bool (*shortcutBarExperience)(std::uint64_t* experience) = nullptr;
    bool (*trumpBarActive)() = nullptr;
    // Partner: points spent in a layer of the innate tree (false without the tree); a talent's value of a
    // spell parameter as the partner window computes it.
    bool (*innateLayerPoints)(std::int32_t layer, std::int32_t* points) = nullptr;
    float (*talentSpellValue)(std::int32_t spellKey, int parameterIndex, float base) = nullptr;
    // Trade: the business market's value (0 without the market); the NPC shop shown in repair mode.
    std::int32_t (*businessMarketValue)() = nullptr;
    bool (*npcShopRepairing)() = nullptr;
    // Activities: the activity reward page's n-th reward entry (false without the page or the entry).
    bool (*activityRewardEntry)(int n, ItemTemplate* out) = nullptr;

    static DialogLinks& Get();
};
