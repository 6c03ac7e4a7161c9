// The labels over the objects of the world: names, titles, gang names, hit-point bars, dropped items,
// stall signs, gathering requirements, contest points and chat bubbles. Nothing is kept between frames
// but the bubbles: every frame walks the world objects, projects their head points and draws each label
// at its own depth with a handful of reused HUD drawing objects.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/LTTypes.h"
#include "hudlib/HUDImageRender.h"
#include "hudlib/HUDSplitRender.h"

class CHUDProgressBar;
class CHUDTextBlock;
class RichDocument;
class TiXmlDocument;
struct CHUDBGStyle;
struct ContestPointSide;
struct NpcTemplate;
struct ObjectTemplateRecord;
struct PlayerRecord;
struct WorldObjectRecord;

class HeadGUIMgr {
public:
    // Label switches (SetSwitch).
    enum Switch : std::uint32_t { kOwnLabels = 1, kOtherPlayers = 2, kNpcLabels = 4, kDropItems = 8 };
    // Chat lines of these channels make bubbles, unless they also carry one of kBubbleBlockChannels.
    static constexpr std::uint32_t kBubbleChannels = 0x106097;
    static constexpr std::uint32_t kBubbleBlockChannels = 0x106091;
    static constexpr int kBubbleWidth = 194;
    static constexpr int kBubbleHeight = 160;
    static constexpr float kShortBubbleSeconds = 10.0f; // channel bit 0x2
    static constexpr float kBubbleSeconds = 15.0f;
    static constexpr float kMaxLabelDistance = 5000.0f;
    static constexpr float kMinLabelDepth = 0.1f;
    static constexpr int kLineHeight = 18;
    static constexpr std::size_t kStallNameChars = 20;

    // A sender's bubble. Its document is laid out from the line's markup, rewritten, when the bubble is first
    // drawn (most senders of a busy channel are never in view); BubbleDocument lays it out on demand.
    struct BubbleEntry {
        std::uint32_t channel = 0;
        float age = 0.0f;
        RichDocument* document = nullptr;
        std::string markup; // the line as it came, until it is rewritten and laid out into the document
        bool laidOut = true;
    };
    // A projected point: screen x and y, and the depth the label is drawn at.
    struct ScreenPoint {
        float x = 0.0f, y = 0.0f, depth = 0.0f;
    };

    HeadGUIMgr();
    ~HeadGUIMgr();
    HeadGUIMgr(const HeadGUIMgr&) = delete;
    HeadGUIMgr& operator=(const HeadGUIMgr&) = delete;

    bool Init();
    void Term();
    // Draws every label; only while the world screen is active.
    void Render();
    // Ages the bubbles by the engine's last frame duration.
    void UpdateBubbles();
    void AgeBubbles(float seconds);
    // `readsBack`: the caller read the markup as the bubble reads it, found a "Content" root and knows that it
    // reads back as it is (XmlReadsBack): the bubble takes the line without reading it again (see BubbleTakes).
    void AddBubble(std::uint32_t senderLow, std::uint32_t senderHigh, std::uint32_t channel, const std::string& markup,
                   bool readsBack = false);
    void DropAllBubbles();
    // which: 1, 2, 4 or 8; other values change nothing.
    void SetSwitch(std::uint32_t which, std::int32_t value);
    std::int32_t GetSwitch(std::uint32_t which) const;

    void SetFarDistance(float distance) { farDistance_ = distance; }
    float GetFarDistance() const { return farDistance_; }
    void SetHoverObject(engine::HOBJECT object) { hoverObject_ = object; }
    engine::HOBJECT GetHoverObject() const { return hoverObject_; }
    void SetTargetObject(engine::HOBJECT object) { targetObject_ = object; }
    engine::HOBJECT GetTargetObject() const { return targetObject_; }
    void SetBubbleSwitch(std::int32_t value) { bubbles_ = value; }
    void SetPlayerHPSwitch(std::int32_t value) { playerBars_ = value; }
    void SetNpcHPSwitch(std::int32_t value) { npcBars_ = value; }
    // The game options' switches: HP bars over heads at all, players' and NPCs' bars, chat bubbles.
    void SetHPBarSwitch(std::int32_t value) { hpBars_ = value; }
    std::int32_t GetHPBarSwitch() const { return hpBars_; }
    std::int32_t GetPlayerHPSwitch() const { return playerBars_; }
    std::int32_t GetNpcHPSwitch() const { return npcBars_; }
    std::int32_t GetBubbleSwitch() const { return bubbles_; }

    // The bubble of a sender; null when none.
    const BubbleEntry* FindBubble(std::uint32_t senderLow, std::uint32_t senderHigh) const;
    // The document of a sender's bubble as it is drawn, laid out if it was not yet; null without a bubble.
    RichDocument* BubbleDocument(std::uint32_t senderLow, std::uint32_t senderHigh);
    std::size_t BubbleCount() const { return bubbleTable_.size(); }
    std::size_t FreeDocumentCount() const { return freeDocuments_.size(); }
    std::size_t DocumentCount() const { return allDocuments_.size(); }

    // The markup with every "String" under the first "Content" in the bubble colour and font; "" when
    // the markup does not parse.
    static std::string RewriteBubbleMarkup(const std::string& markup);
    // The rewritten markup and whether a document takes it (a "Content" root).
    static std::string RewriteBubbleMarkup(const std::string& markup, bool& hasContent);
    // Whether RewriteBubbleMarkup would say that a document takes the line, without printing it where that
    // can be told.
    static bool BubbleTakes(const std::string& markup);
    // A stall name as the sign shows it: at most 20 characters, a longer one cut and ended with "..".
    static std::wstring StallSignText(const std::string& utf8Name);
    // The view of the camera (position, rotation x, y, z, w); Render sets it from the active camera.
    void SetView(const engine::LTVector& position, const engine::LTRotation& rotation);
    ScreenPoint ProjectToScreen(const engine::LTVector& point) const;
    bool IsOnScreen(const engine::LTVector& headPoint, const ScreenPoint& projected) const;
    void SetScreen(int width, int height, float tanHalfFovX, float tanHalfFovY);
    // What the last Render drew, for looking in (the scenario expectations): each text line with the
    // point its centre line starts at (x the line's centre, y its top), each icon with its style and left
    // top corner, each hit-point bar with its centre and its figures. Emptied at every Render.
    struct DrawnPiece {
        enum Kind { kText, kIcon, kBar } kind = kText;
        std::wstring text; // kText
        std::int32_t x = 0, y = 0;
        std::int32_t style = 0;            // kIcon
        std::int64_t current = 0, total = 0; // kBar
        engine::HOBJECT object = engine::kNullObject; // whose label it belongs to
    };
    const std::vector<DrawnPiece>& LastDrawn() const { return drawn_; }
    // The top of what the last Render drew over the object's head (its highest line, icon or bar), so
    // that what points at the object can leave its name in sight; false when nothing was drawn for it.
    bool LabelTop(engine::HOBJECT object, int& top) const;
    // Name colours: the tussle signs while the player is in the arena, else the record's own marks.
    std::uint32_t PlayerNameColor(const PlayerRecord& record) const;
    std::uint32_t UnitNameColor(const WorldObjectRecord& record) const;

private:
    using Cursor = ScreenPoint;

    static std::uint64_t Key(std::uint32_t low, std::uint32_t high) {
        return static_cast<std::uint64_t>(high) << 32 | low;
    }
    void DrawLabels();
    bool BeginLabel(engine::HOBJECT object, Cursor& cursor) const;
    bool GetHeadPoint(engine::HOBJECT object, engine::LTVector& point) const;
    void DrawLocalPlayer(engine::HOBJECT object);
    void DrawPlayer(engine::HOBJECT object);
    void DrawPlayerLabel(Cursor cursor, const PlayerRecord& record, bool local);
    bool ShouldLabelUnit(engine::HOBJECT object, const WorldObjectRecord& record) const;
    void DrawUnit(engine::HOBJECT object, const WorldObjectRecord& record);
    void DrawSceneObject(engine::HOBJECT object);
    void DrawContestPoint(Cursor cursor, const ObjectTemplateRecord& record);
    void DrawGatherRequirements(Cursor cursor, const ObjectTemplateRecord& record, const NpcTemplate& npc);
    void DrawDropItem(engine::HOBJECT object);
    void DrawStallSign(const Cursor& cursor, const PlayerRecord& record);
    void DrawBubble(Cursor cursor, BubbleEntry& entry);
    BubbleEntry* FindBubbleEntry(std::uint32_t low, std::uint32_t high);
    static void LayOutBubble(BubbleEntry& entry);
    // The markup read and rewritten for a bubble (colour and font of its strings); false when it does not read.
    static bool ReadRewritten(const std::string& markup, TiXmlDocument& document);

    void DrawLine(Cursor& cursor, const std::wstring& text, std::uint32_t colour);
    void DrawIcon(const Cursor& cursor, int bgStyleId, int offset, int width, int mode, int side);
    void DrawTitleIcons(const Cursor& cursor, std::int32_t titleA, std::int32_t titleB);
    void DrawBar(Cursor& cursor, std::int64_t current, std::int64_t total, std::uint32_t fill, std::uint32_t back,
                 int height);
    void DrawHPBar(const Cursor& cursor, bool player, std::int32_t current, std::int32_t maximum,
                   const CHUDBGStyle* background, const CHUDBGStyle* fill);
    static std::uint32_t ContestStateColor(std::int32_t state);
    void ReturnDocument(RichDocument* document);
    bool IsLocalOwner(std::uint64_t ownerId) const;
    bool IsHoverOrTarget(engine::HOBJECT object) const {
        return object && (object == hoverObject_ || object == targetObject_);
    }
    bool IsVisibleObject(engine::HOBJECT object) const;

    std::int32_t screenWidth_ = 0;
    std::int32_t screenHeight_ = 0;
    float tanHalfFovX_ = 1.0f;
    float tanHalfFovY_ = 1.0f;
    float farDistance_ = 10000.0f;
    engine::HOBJECT hoverObject_ = engine::kNullObject;
    engine::HOBJECT targetObject_ = engine::kNullObject;
    engine::HOBJECT camera_ = engine::kNullObject;
    engine::LTVector cameraPos_;
    engine::LTRotation cameraRot_;
    float view_[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    std::int32_t hpBars_ = 1;
    std::int32_t playerBars_ = 1;
    std::int32_t npcBars_ = 1;
    std::int32_t bubbles_ = 0;
    CHUDTextBlock* text_ = nullptr;
    CHUDSplitRender bubbleFrame_;
    CHUDSplitRender signFrame_;
    CHUDImageRender bubbleTail_;
    CHUDImageRender icon_;
    CHUDProgressBar* bar_ = nullptr;
    bool heldByHUD_ = false; // the HUD manager holds the give-back of Term
    std::uint32_t normalName_ = 0xFFFFFFFF;
    std::uint32_t flaggedName_ = 0xFFFFFFFF;
    std::uint32_t hostileName_ = 0xFFFFFFFF;
    std::uint32_t unitName_ = 0xFFFFFFFF;
    std::uint32_t unitFlaggedName_ = 0xFFFFFFFF;
    std::uint32_t eliteName_ = 0xFFFFFFFF;
    std::uint32_t bossName_ = 0xFFFFFFFF;
    std::unordered_map<std::uint64_t, BubbleEntry> bubbleTable_;
    std::vector<DrawnPiece> drawn_;
    mutable engine::HOBJECT labelObject_ = engine::kNullObject; // whose label is being drawn
    std::vector<RichDocument*> freeDocuments_;
    std::vector<RichDocument*> allDocuments_;
    std::int32_t ownLabels_ = 1;
    std::int32_t otherLabels_ = 1;
    std::int32_t npcLabels_ = 1;
    std::int32_t dropLabels_ = 1;
    const CHUDBGStyle* playerBarBack_ = nullptr;
    const CHUDBGStyle* npcFunctionBarBack_ = nullptr;
    const CHUDBGStyle* npcBarBack_ = nullptr;
    const CHUDBGStyle* allyFill_ = nullptr;
    const CHUDBGStyle* hostileFill_ = nullptr;
    const CHUDBGStyle* npcFill_ = nullptr;
};

HeadGUIMgr& HeadGUIMgr_Instance();
