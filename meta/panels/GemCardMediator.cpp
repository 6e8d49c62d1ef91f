#include "meta/panels/GemCardMediator.h"

#include "meta/views/GemCard.h"

namespace Brivo {

GemCardMediator::GemCardMediator() = default;
GemCardMediator::~GemCardMediator() = default;

void GemCardMediator::OnInitialize() {}
void GemCardMediator::Bind(const Morvane::Excel2Json::Export::TableProduct& row) { row_ = row; }
void GemCardMediator::UpdateUI() {}
void GemCardMediator::Close() {}
void GemCardMediator::OnBuyClick() {}
void GemCardMediator::OnFreeClick() {}
bool GemCardMediator::IsFree() const { return false; }
std::string GemCardMediator::PurchaseClickText(const std::string&) { return {}; }
void GemCardMediator::OnDestroy() { UIComponent::OnDestroy(); }
void GemCardMediator::DrawPaid() {}
void GemCardMediator::DrawFree() {}
void GemCardMediator::SetPriceState(PriceState state, const std::string&) { priceState_ = state; }
void GemCardMediator::Step() {}
void GemCardMediator::Unsubscribe() {}

}  // namespace Brivo
