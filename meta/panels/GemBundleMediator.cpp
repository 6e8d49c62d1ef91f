#include "meta/panels/GemBundleMediator.h"

#include "meta/panels/GemCardMediator.h"
#include "meta/views/GemBundle.h"

namespace Brivo {

GemBundleMediator::GemBundleMediator() = default;
GemBundleMediator::~GemBundleMediator() = default;

MorvaneEvent::ProxyArray GemBundleMediator::EventProxies() { return {}; }
void GemBundleMediator::OnInitialize() {}
void GemBundleMediator::Bind(const std::vector<Morvane::Excel2Json::Export::TableProduct>& rows) { rows_ = rows; }
void GemBundleMediator::Open() {}
void GemBundleMediator::Close() {}
void GemBundleMediator::UpdateUI() {}
std::vector<GemCardMediator*> GemBundleMediator::Cards() const { return {}; }

}  // namespace Brivo
