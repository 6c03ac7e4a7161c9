-- The currency exchange's script: the exchange, close and show-charge buttons.
function DlgCurrencyExchange_OnExchangeGold()
    RequestGoldExchange()
end

function DlgCurrencyExchange_OnExchangeGoldTicket()
    RequestGoldTicketExchange()
end

function DlgCurrencyExchange_OnClose()
    DlgCurrencyExchange:Show(0)
end

function DlgCurrencyExchange_OnShowCharge()
    DlgCurrencyExchange:Show(0)
    if DlgCurrencyCharge then
        DlgCurrencyCharge:Show(1)
    end
end
