#include "meta/panels/ShopPanelMediator.h"

#include "meta/panels/GemBundleMediator.h"
#include "meta/views/ShopPanel.h"

namespace Brivo {

ShopPanelMediator::ShopPanelMediator() = default;
ShopPanelMediator::~ShopPanelMediator() = default;

MorvaneEvent::ProxyArray ShopPanelMediator::EventProxies() { return {}; }
void ShopPanelMediator::OnBtnClick(engine::Button* btn) { UIPanel::OnBtnClick(btn); }
void ShopPanelMediator::OnInitialize() {}
void ShopPanelMediator::BeforeShow() {}
void ShopPanelMediator::AfterHide() {}
void ShopPanelMediator::BuildCards() {}
void ShopPanelMediator::RefreshCurrency() {}
void ShopPanelMediator::OnCatalogueFailed() {}

}  // namespace Brivo
