#include "GuiInterfaces/trade/DlgSaleAgent.h"

#include "engine/LTMessage.h"
#include "game/trade/SaleAgentRows.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"

DlgSaleAgent* g_pDlgSaleAgent = nullptr;

namespace {
constexpr std::uint32_t kMsgLogin = 3;  // INLMSG_S2C_PLAYER_LOGIN
constexpr std::uint32_t kMsgLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
constexpr std::uint32_t kMessages[] = {kMsgLogin, kMsgLogout, DlgSaleAgent::kMsgShow, saleagent::kMsgSaleResult};
} // namespace

DlgSaleAgent::DlgSaleAgent() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSaleAgent = this;
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgSaleAgent::OnMessage));
}

DlgSaleAgent::~DlgSaleAgent() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgSaleAgent == this) g_pDlgSaleAgent = nullptr;
}

int DlgSaleAgent::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (!reader) return 0;
    if (messageId == kMsgShow) {
        Show(reader->TakeBits(32) != 0 ? 1 : 0);
    } else if (messageId == saleagent::kMsgSaleResult) {
        const saleagent::OrderResult result = saleagent::ReadOrderResult(*reader);
        if (result.result == 0)
            PromptService_Instance().ShowErrorMessage(saleagent::kErrorBase + static_cast<std::int32_t>(result.code));
    }
    return 0;
}
