// The assistant that plays while the player stands by: it keeps a target within the search area around
// the point where auto-battle started, casts up to three chosen spells in turn, switches the trump XP mode
// on, picks up loot, and (through its recover tick) drinks life and mana potions below their thresholds.
// The assistant page owns it and drives it every frame; the server switches auto-battle on and off.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/LTTypes.h"
#include "game/combat/BattleSettings.h"
#include "game/combat/RecoverSettings.h"

class UIProfile;
struct ItemInstanceRecord;
class SpellSlotObject;

class AssistController {
public:
    static constexpr std::uint32_t kEngineClassPickUp = 21;     // [u64 ground item id]; 0 when auto-battle stops
    static constexpr std::uint32_t kEngineClassAutoBattle = 22; // [u32 1 start, 0 stop]
    static constexpr std::int32_t kErrorTooFar = 802;           // the pick-up answer "too far away"

    // The fight settings: the 44 bytes that are stored and sent.
    BattleSettings& Settings() { return settings_; }
    const BattleSettings& Settings() const { return settings_; }

    // Profile keys; a missing key gives the default, flags read any nonzero value as 1, the stamp is 0.
    static void LoadBattleSettings(const UIProfile& profile, BattleSettings& out);
    void SaveBattleSettings(UIProfile& profile) const;
    static void LoadRecoverSettings(const UIProfile& profile, RecoverSettings& out);
    static void SaveRecoverSettings(UIProfile& profile, const RecoverSettings& settings);

    void Start();
    void Stop();
    // One step, every frame while auto-battle is on.
    void BattleTick();
    // The potion check for potion 0 (life), then potion 1 (mana).
    void RecoverTick(RecoverSettings& settings);
    // Called when the potion tick takes another bag item of a tracked potion's template.
    void SetPotionReplaced(std::function<void(const ItemInstanceRecord*, int)> onReplaced) {
        onPotionReplaced_ = std::move(onReplaced);
    }

    // A cast the player chose while auto-battle is on.
    void CastSpell(std::int32_t spellId);
    void SetCasting(bool flag) { casting_ = flag ? 1 : 0; }
    bool IsCasting() const { return casting_ != 0; }
    void OnAttacked(std::uint64_t attackerId);
    void OnPickUpResult(std::uint64_t itemId, std::int32_t code);
    void ForgetFailedItem(const std::string& guid);

    std::uint64_t GetTargetId() const { return target_; }
    std::uint64_t GetPickUpItemId() const { return pickUpItem_; }
    const std::vector<std::string>& GetFailedItems() const { return failedItems_; }
    std::size_t GetUnreachableItemCount() const { return unreachableItems_.size(); }
    std::size_t GetUnreachableTargetCount() const { return unreachableTargets_.size(); }
    int GetNextSpellIndex() const { return nextSpell_; }

    // The searches, exposed for the benchmark: the nearest valid enemy and the ground item to pick up
    // (0 when none).
    std::uint64_t FindNearestEnemy(float now);
    std::uint64_t FindPickUpItem(float now);

private:
    bool PickUpStep(float now);
    void FightStep(float now);
    bool KeepTarget(float now);
    bool WaitingForCast(float now);
    bool IsValidEnemy(std::uint64_t id) const;
    bool SlotMayBeCast(int i, float now, SpellSlotObject*& object) const;
    bool TryCastPass(float now, bool xpPass);
    void RecordCast(int i, float now);
    bool InArea(const engine::LTVector& at) const;
    bool IsFailed(const std::string& guid) const;
    bool IsNeededByMissionsOnly(std::int32_t templateId) const;
    void UsePotion(RecoverSettings& settings, int i, float now);

    BattleSettings settings_;
    std::uint64_t target_ = 0;
    std::uint64_t pickUpItem_ = 0;
    float resendTimer_ = 0.0f;
    float lastCast_ = 0.0f;
    int nextSpell_ = 0;
    std::int32_t casting_ = 0;
    float spellCast_[BattleSettings::kSpellCount] = {};
    engine::LTVector anchor_;
    engine::LTVector castPosition_;
    std::vector<std::string> failedItems_;
    std::unordered_map<std::string, float> unreachableItems_;
    std::unordered_map<std::uint64_t, float> unreachableTargets_;
    std::function<void(const ItemInstanceRecord*, int)> onPotionReplaced_;
};
