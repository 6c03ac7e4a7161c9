// The recommended-goods side window ("DlgDirectMall.xml") that stands at the left of a configured
// world-screen dialog: the goods of its group from the page "/directmall.php", up to six cells, shrunk to
// the cells it filled and shown only while the host is still visible. One exists per group name.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/mall/MallGoodsView.h"
#include "datalayer/MallGoodsRecord.h"
#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class WebQuery;

namespace engine {
class MessageReader;
}

class DlgDirectMall : public CHUDDialog {
public:
    static constexpr int kCells = 6;
    static constexpr int kMaxRetries = 6;
    static constexpr const char* kHighlightSprite = "HUD\\Sprite\\tuijianshangpin.spr";

    DlgDirectMall();
    ~DlgDirectMall() override;
    DlgDirectMall(const DlgDirectMall&) = delete;
    DlgDirectMall& operator=(const DlgDirectMall&) = delete;

    int OnInitDialog() override;
    void OnHide() override;
    void Update() override;

    void SetGroupName(const std::string& name) { groupName_ = name; }
    const std::string& GetGroupName() const { return groupName_; }
    // Resets the cells and fetches the group's goods (no second fetch while one runs).
    void RequestGoods();
    int GetRequestCount() const { return requests_; }
    // Marks the cell of the first goods selling the item template; true when one is shown.
    bool HighlightItem(std::int32_t itemTemplateId);
    void ClearHighlights();

    // The page address of the last request (empty before one).
    const std::string& GetUrl() const { return url_; }
    bool IsFetching() const;
    int GetRetries() const { return retries_; }
    int GetSequence() const { return sequence_; }
    const MallGoodsView& GetCell(int i) const { return cells_[i]; }
    CHUDButton* GetMoreButton() const { return more_; }
    // Engine thread, every draw: collects a finished fetch.
    void PollGoods();

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void MeasureLayout();
    void FitToGoods();
    void SelectGoods(std::int32_t goodsId);
    void OnSelect(CHUDEventArgs* args);
    void OnBuy(CHUDEventArgs* args);
    void OnTry(CHUDEventArgs* args);
    void OnMore(CHUDEventArgs* args);

    std::string groupName_;
    std::string url_;
    std::unique_ptr<WebQuery> query_;
    std::vector<MallGoodsRecord> goods_;
    int retries_ = 0;
    int requests_ = 0;
    int sequence_ = 0;
    MallGoodsView cells_[kCells];
    CHUDWindow* frameOut_ = nullptr;
    CHUDWindow* frameIn_ = nullptr;
    CHUDButton* more_ = nullptr;
    int outMargin_ = 0;
    int inMargin_ = 0;
    int dialogMargin_ = 0;
    int moreBottom_ = 0;
};
