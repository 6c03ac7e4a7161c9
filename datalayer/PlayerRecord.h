// A character's record: numbered 32-bit attributes (the features index them by number) and the texts
// that sit among them. Attribute numbers that overlap a text are never read as numbers.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

struct PlayerRecord {
    static constexpr int kAttrCount = 400;

    // Attribute numbers several callers share.
    enum Attr : int {
        kCharacterId = 0,
        kGmGrade = 3,
        kProfession = 20, // also read as the race by some features
        kSex = 21,
        kTitleId = 23,
        kBagSlots = 24,
        kLocalizedNameId = 27, // the localized name a 0x200 chat line names
        kChatTemplateId = 28,  // the chat template text a 0x400 chat line names
        kStorageSlots = 25,
        kClanPost = 31, // 1 = clan leader
        kGangId = 32,
        kGangPost = 33, // 1..6 = in a gang
        kGangDevotion = 52,
        kLevel = 34,
        kExperience = 35, // 35-36, unsigned 64-bit
        kSin = 37,
        kHp = 38,
        kMp = 39,
        kSp = 40,
        kSpirit = 41,
        kServerLine = 42,
        kMapCode = 43,
        kFaceNumber = 44, // portrait face and hair the character chose
        kHairNumber = 45,
        kLifeState = 48, // 2 = dead
        kScore = 168,    // 168-169
        kNobleLevel = 179,
        kFatigue = 180,
        kMaxHp = 279,
        kMaxMp = 280,
        kStateFlags = 96,   // bit value 2: flagged
        kPkMode = 95,       // 0 peace, 1 clan, 2 guild, 3 all
        kPvpMarker = 98,    // 1: the PvP marker icon
        kPvpRuleState = 99, // 1: the map's PvP rule applies to the character
        kIconTitleB = 157,  // two icon titles (0 none)
        kIconTitleA = 158,
        kClanLeaveTime = 108, // s, when the player last left a clan
        kGangLeaveTime = 109, // s, when the player last left a gang
        kStallOpen = 313,
        kCombatState = 332,
        kInnatePoints = 153,  // partner innate (exercise) points
        kCastingSpeed = 334,  // float: casting speed bonus (0 = normal)
        kRecordedPlace = 335, // location id of the recorded place (0 none)
    };
    static constexpr std::int32_t kLifeDead = 2;

    std::int32_t attr[kAttrCount] = {};
    std::string name;      // UTF-8 (@16 in the attribute image, at most 63 bytes)
    std::string gangName;  // @256, at most 35 bytes
    std::string titleText; // @292, argument of titles 100/101 (spouse name), at most 63 bytes
    std::string stallName; // @1256, at most 71 bytes

    std::int32_t Attr(int n) const { return n >= 0 && n < kAttrCount ? attr[n] : 0; }
    std::uint32_t AttrU(int n) const { return static_cast<std::uint32_t>(Attr(n)); }
    float AttrF(int n) const {
        std::int32_t v = Attr(n);
        float f;
        std::memcpy(&f, &v, sizeof f);
        return f;
    }
    // Attributes n (low word) and n+1 (high word) as one 64-bit value.
    std::uint64_t AttrU64(int n) const { return AttrU(n) | (static_cast<std::uint64_t>(AttrU(n + 1)) << 32); }
    void SetAttr(int n, std::int32_t v) {
        if (n >= 0 && n < kAttrCount) attr[n] = v;
    }

    std::uint32_t CharacterId() const { return AttrU(kCharacterId); }
    // Levels the client can reckon with; a value outside them (a damaged or hostile record) reads as 0, so
    // that "the next level" and the level formulas stay within their integers.
    static constexpr std::int32_t kLevelLimit = 65535;
    std::int32_t Level() const {
        const std::int32_t level = Attr(kLevel);
        return level >= 0 && level <= kLevelLimit ? level : 0;
    }
    bool IsDead() const { return Attr(kLifeState) == kLifeDead; }
};
