#include "meta/panels/CoinExchangePanelMediator.h"

#include "meta/views/CoinExchangePanel.h"

namespace Brivo {

CoinExchangePanelMediator::CoinExchangePanelMediator() = default;
CoinExchangePanelMediator::~CoinExchangePanelMediator() = default;

void CoinExchangePanelMediator::OnInitialize() {}
void CoinExchangePanelMediator::BeforeShow() { InitData(); }
void CoinExchangePanelMediator::BeforeHide() { UIPanel::BeforeHide(); }
void CoinExchangePanelMediator::OnBtnClick(engine::Button* btn) { UIPanel::OnBtnClick(btn); }
void CoinExchangePanelMediator::InitData() {
    freeCoins_ = kFreeCoins;
    exchangeCount_ = 0;
    exchangeRate_ = kExchangeRate;
}
void CoinExchangePanelMediator::DrawStatic() {}
void CoinExchangePanelMediator::DrawExchange() {}
void CoinExchangePanelMediator::Exchange() {}
void CoinExchangePanelMediator::FreeCoinsByVideo() {}

}  // namespace Brivo
