// The map control (widget type 43): a map picture scaled and centred in the control, the signs standing on
// picture points (children drawn in layers), the auto-path as a dotted line of animated sprites, edge
// arrows for signs outside the control, and the picture point under the mouse (1020) or clicked (1021).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "GuiInterfaces/maps/MapSign.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDImageRender.h"

class CHUDEventArgs;
class CHUDSprite;
class CHUDTipItem;
struct CHUDBGStyle;

class HUDMap : public CHUDContainer {
public:
    static constexpr int kTypeId = 43;
    static constexpr int kDotSpacing = 15;
    static constexpr int kEdgeArrowStyle = 2067;
    static constexpr int kDotStyle = 2076;
    static constexpr int kPathEndStyle = 2064;
    static constexpr int kArrowStyle = 2000;
    static constexpr const char* kPathSprite = "HUD\\Sprite\\MapSignSpr\\PathSprite.spr";
    // 1.3 and its inverse as the float nearest each.
    static constexpr float kZoomIn = 1.3f;
    static constexpr float kZoomOut = 0.7692308f;

    HUDMap(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~HUDMap() override;
    HUDMap(const HUDMap&) = delete;
    HUDMap& operator=(const HUDMap&) = delete;

    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void Draw(const CHUDDrawContext& context) override;

    // The background style and drawing layer of a sign type; false for a type without a picture.
    static bool TypeStyle(std::int32_t type, int& style, int& layer);
    // v + 0.5 truncated toward zero.
    static int Round(float v) { return static_cast<int>(v + 0.5f); }
    // The arrow frame of a heading in degrees: ((heading mod 360) + 5) / 10, 36 wrapping to 0.
    static int ArrowFrame(int heading);
    // Where the segments a0-a1 and b0-b1 meet, in integer arithmetic; false for parallel lines or a point
    // outside the overlap of both bounding boxes (borders count as inside).
    static bool SegmentIntersection(const HUD_POSITION& a0, const HUD_POSITION& a1, const HUD_POSITION& b0,
                                    const HUD_POSITION& b1, HUD_POSITION& out);
    // The dots of a path: from the destination every 15 control pixels along the scaled polyline, the
    // spacing carried over corners.
    static std::vector<HUD_POSITION> LayOutDots(const std::vector<HUD_POSITION>& path, float scale);

    MapSign* AddSign(const HUD_POSITION& point, std::int32_t type);
    void RemoveSign(MapSign* sign);
    void MoveSign(MapSign* sign, const HUD_POSITION& point);
    void SetSelfArrowFrame(MapSign* sign, int heading);
    bool SetSignSprite(MapSign* sign, const std::string& file, int loops);
    void SetSignIcon(MapSign* sign, int backgroundId);
    void SetSignTip(MapSign* sign, const std::wstring& text);
    void SetSignTooltip(MapSign* sign, CHUDTipItem* tooltip);
    void SetSignLabel(MapSign* sign, const std::wstring& text);
    void SetSignFilter(std::uint32_t mask);
    std::uint32_t GetSignFilter() const { return filter_; }
    void SetEdgeArrow(MapSign* sign, bool on);
    void SetEdgeClamping(bool on) { clamping_ = on; }
    bool GetEdgeClamping() const { return clamping_; }

    void SetBackground(const CHUDBGStyle* picture);
    const CHUDBGStyle* GetBackground() const { return picture_; }
    HUD_SIZE GetPictureSize() const { return HUD_SIZE(pictureWidth_, pictureHeight_); }
    void SetViewCenter(const HUD_POSITION& point);
    const HUD_POSITION& GetViewCenter() const { return viewCenter_; }
    void SetScale(float scale);
    float GetScale() const { return scale_; }
    void ZoomIn() { SetScale(scale_ * kZoomIn); }
    void ZoomOut() { SetScale(scale_ * kZoomOut); }
    void FitToView();
    const HUD_RECT& GetPictureRect() const { return pictureRect_; }

    void SetPath(const std::vector<HUD_POSITION>& path);
    void UpdatePathProgress(const std::vector<HUD_POSITION>& path);
    void ClearPath();
    const std::vector<HUD_POSITION>& GetDots() const { return dots_; }
    const std::vector<HUD_POSITION>& GetWaypoints() const { return waypoints_; }
    std::size_t GetPathSpriteCount() const { return sprites_.size(); }

    // -1: the picture is drawn plain.
    void SetMaskShader(std::int32_t shader) { maskShader_ = shader; }
    std::int32_t GetMaskShader() const { return maskShader_; }

    const std::vector<MapSign*>& GetSigns() const { return signs_; }
    MapSign* GetSelfSign() const { return self_; }
    int LayerOf(const CHUDWindow* child) const;
    // The picture point under a control point; false outside the picture rect.
    bool PicturePointAt(const HUD_POSITION& local, HUD_POSITION& out) const;
    // The control point where a picture point is drawn at the present scale.
    HUD_POSITION ControlPointOf(const HUD_POSITION& picturePoint) const;

private:
    void PlaceSign(MapSign* sign);
    void ClampToEdge(MapSign* sign);
    void Relayout();
    void SortByLayer();
    void OnSignClicked(CHUDEventArgs* args);
    void ReleaseIcon(MapSign* sign);
    void DrawStyleCentred(const CHUDBGStyle* background, const HUD_POSITION& at, const HUD_RECT& clip);

    float scale_ = 1.0f;
    const CHUDBGStyle* picture_ = nullptr;
    std::int32_t pictureWidth_ = 0;
    std::int32_t pictureHeight_ = 0;
    HUD_RECT pictureRect_;
    HUD_POSITION viewCenter_;
    CHUDImageRender background_;
    std::vector<MapSign*> signs_;
    bool clamping_ = true;
    MapSign* self_ = nullptr;
    std::uint32_t filter_ = 0xFFFFFFFFu;
    std::vector<HUD_POSITION> waypoints_;
    std::vector<HUD_POSITION> dots_;
    std::vector<CHUDSprite*> sprites_;
    std::int32_t maskShader_ = -1;
    std::unordered_map<const CHUDWindow*, int> layers_;
};
