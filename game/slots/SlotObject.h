// What an item slot shows: a 32 x 32 icon with its overlays (count and label texts, up to three animated
// sprites, a state tint) and what the icon stands for. The kinds derive from it: 2 item, 3 spell, 5 reward
// or action, 6 buff, 7 activity, 8 gang technology, 9 fellow. Objects are reference-counted: the slots
// that show one share it and the last release gives it back to the pooled object factory. An object that
// was never placed on a slot (count 0) is not destroyed by a release.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDrawPlaces.h"
#include "hudlib/HUDGeometry.h"
#include "hudlib/HUDImageRender.h"

class CHUDDrawContext;
class CHUDSprite;
class CHUDTextBlock;
class CHUDTipItem;

class SlotObject {
public:
    enum Kind : int { kItem = 2, kSpell = 3, kReward = 5, kBuff = 6, kActivity = 7, kGangTechnology = 8, kFellow = 9 };
    // State flags set by the slot's owners.
    enum Flag : std::uint32_t {
        kFlagHeld = 0x01,        // held by the owning dialog
        kFlagSlotLocked = 0x02,  // the container slot carries the server's lock
        kFlagUnusable = 0x04,    // requirements not met
        kFlagDragging = 0x08,    // being dragged
        kFlagNotLearned = 0x10,  // not learned or not available
        kFlagMarked = 0x20,      // marked by the assistant page or the trump bar
        kFlagRequirement = 0x40, // a spell whose requirement value is not reached
        // Never dragged (kind-14 spells). Kept apart from kFlagDragging: the spell objects are shared by the
        // book and the bar, and the bar's rebuild clears kFlagDragging on every object it held.
        kFlagNotDraggable = 0x80,
        kNoDragMask = 0x8B,
    };
    static constexpr int kTintStyleUnusable = 1301;
    static constexpr int kTintStyleHeld = 1302;
    static constexpr int kTintStyleRequirement = 1303;
    static constexpr int kCountFontStyle = 1009;
    static constexpr std::uint32_t kCountFormat = 4616;
    static constexpr std::uint32_t kLabelFormat = 1160;

    SlotObject() = default;
    virtual ~SlotObject();
    SlotObject(const SlotObject&) = delete;
    SlotObject& operator=(const SlotObject&) = delete;

    virtual void SetIconSize(const HUD_SIZE& size);
    virtual void Draw(const CHUDDrawContext& context) = 0;
    // One reference less; the release that takes the count from 1 to 0 destroys the object.
    virtual void Release();
    // A new tooltip (reference count 0) or null.
    virtual CHUDTipItem* GetTooltip() = 0;
    virtual void SetCountText(const std::wstring& text);
    virtual void SetLabelText(const std::wstring& text);
    virtual void SetAlpha(std::uint8_t alpha);
    virtual void DrawTexts(const CHUDDrawContext& context);

    // Sets the kind and clears the count, the flags, the texts and the sprites; reads the tint colours.
    void InitKind(int kind);
    int GetKind() const { return kind_; }
    void AddRef() { ++refCount_; }
    int GetRefCount() const { return refCount_; }

    // An unknown background style leaves the icon as it was.
    void SetIcon(int bgStyleId);
    CHUDImageRender& GetIcon() { return icon_; }
    const HUD_SIZE& GetIconSize() const { return icon_.GetSize(); }

    void SetFlags(std::uint32_t bits) { ChangeFlags(flags_ | bits); }
    void ClearFlags(std::uint32_t bits) { ChangeFlags(flags_ & ~bits); }
    std::uint32_t GetFlags() const { return flags_; }
    // The tint over the icon for the current flags; false when none applies.
    bool GetTint(std::uint32_t& colour) const;
    // The colour style of that tint (kTintStyleUnusable, kTintStyleHeld, kTintStyleRequirement), 0 for none.
    int GetTintStyle() const;

    void SetEffectSprite(const std::string& file);
    void SetMarkSprite(const std::string& file);
    void SetGainSprite(const std::string& file);
    CHUDSprite* GetEffectSprite() const { return effect_; }
    CHUDSprite* GetMarkSprite() const { return mark_; }
    CHUDSprite* GetGainSprite() const { return gain_; }
    CHUDTextBlock* GetCountTextBlock() const { return countText_; }
    // The overlay drawn over the icon (a clock sweep, a cooldown) is the mark sprite: loaded by name, and
    // the same name again keeps the running one.
    void SetOverlaySprite(const std::string& file) { SetMarkSprite(file); }
    CHUDSprite* GetOverlaySprite() const { return mark_; }
    CHUDTextBlock* GetLabelTextBlock() const { return labelText_; }

protected:
    // Drawing steps shared by the kinds, relative to the context's origin.
    void DrawIcon(const CHUDDrawContext& context);
    void DrawTint(const CHUDDrawContext& context);
    void DrawLabel(const CHUDDrawContext& context);
    void DrawCentredSprite(CHUDSprite* sprite, const CHUDDrawContext& context, bool halfDifference);
    // Icon, tint, count text, effect sprite and mark sprite: the drawing of spells, rewards, actions and
    // fellows.
    void DrawCommon(const CHUDDrawContext& context);
    void ReplaceSprite(CHUDSprite*& sprite, const std::string& file);
    // The flags tint the icon: a change marks the dialogs that show the object.
    void ChangeFlags(std::uint32_t flags) {
        if (flags == flags_) return;
        flags_ = flags;
        MarkChanged();
    }
    // A change to the object's looks: the object may be shown in several slots, in several dialogs, at
    // once; each of them is marked, and no other.
    void MarkChanged() const { places_.MarkChanged(); }
    CHUDTextBlock* MakeText(int fontStyle, std::uint32_t format);

    int kind_ = 0;
    int refCount_ = 0;
    std::uint32_t flags_ = 0;
    CHUDImageRender icon_;
    CHUDTextBlock* countText_ = nullptr;
    CHUDTextBlock* labelText_ = nullptr;
    CHUDSprite* effect_ = nullptr;
    CHUDSprite* mark_ = nullptr;
    CHUDSprite* gain_ = nullptr;
    std::uint32_t tints_[3] = {0, 0, 0};
    CHUDDrawPlaces places_; // the dialogs whose walks on screen drew it
};
