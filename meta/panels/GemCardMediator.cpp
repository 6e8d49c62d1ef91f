/*
 * Draws one shop product either as a paid card, whose price comes from the catalogue, or as a free
 * card, whose button depends on the cooldown kept in the archive. Bind stores the row and starts
 * the icon load, and UpdateUI then picks the drawing by pay type and joins the timer's per-frame
 * event. That event only does work for free cards. Clicks check the card's state again before
 * acting, and the free reward is paid in the video's callback, not at the click.
 */
#include "meta/panels/GemCardMediator.h"

#include <charconv>
#include <exception>
#include <string>

#include "core/extensions/CanvasGroupExtension.h"
#include "core/extensions/FloatExtension.h"
#include "core/resources/SpriteRuntimeLoadHandler.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/routines/ComponentRoutines.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteInfo.h"
#include "framework/event/EventKit.h"
#include "framework/localization/Localize.h"
#include "framework/tables/TablePayType.h"
#include "framework/timer/TimerManager.h"
#include "meta/ads/AdManager.h"
#include "meta/archive/ArchiveKit.h"
#include "meta/clock/Timer.h"
#include "core/messages/UIMessage.h"
#include "meta/shop/IAPManifest.h"
#include "meta/views/GemCard.h"
#include "sdk/analytics/UIEvent.h"

namespace Brivo {

namespace {

namespace Tables = Morvane::Excel2Json::Export;

// Shown: seen and clickable; hidden: neither.
void Show(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    CanvasGroupExtension::SetValid(group, shown);
    group->setInteractable(shown);
}

void SetClickable(engine::Button* button, bool clickable) {
    if (button) button->setInteractable(clickable);
}

// The diamonds of a product row; a row whose text is no number grants nothing.
bool DiamondsOf(const Tables::TableProduct& row, std::int32_t& diamonds) {
    // The whole text must be a number that fits: "12" passes, while "12x", an empty text or an
    // overflowing one fails. For "12x" the output has already been written, so use it only when
    // the result is true.
    const std::string& text = row.Arg1;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), diamonds);
    return ec == std::errc() && ptr == text.data() + text.size() && !text.empty();
}

std::string UnavailableText() {
    std::string text;
    try {
        text = MorvaneLocalize::Localize::Get(GemCardMediator::kUnavailableKey);
    } catch (const std::exception&) {
        text.clear();
    }
    // The fallback covers three cases: the lookup threw, gave an empty text, or handed back the
    // key itself.
    return text.empty() || text == GemCardMediator::kUnavailableKey ? std::string(GemCardMediator::kUnavailableFallback) : text;
}

// The parameters are taken by value because the routine goes on after Bind has returned. The image
// is looked up only after the wait, since it may be gone by then.
engine::Routine SetIconWhenLoaded(engine::Ref<engine::Image> target, SpriteRuntimeLoadHandler::SpriteTask task, std::string name) {
    std::shared_ptr<engine::Sprite> sprite;
    try {
        sprite = co_await task;
    } catch (const std::exception& e) {
        engine::Log::Error("GemCard: icon " + name + " not loaded: " + e.what());
    }
    // A missing sprite leaves the authored picture.
    engine::Image* image = target.Get();
    if (!sprite || !image || !sprite->texture()) co_return;
    image->setSprite(engine::SpriteInfo::FromKey(sprite->texture()->key()));
}

}  // namespace

GemCardMediator::GemCardMediator() = default;
GemCardMediator::~GemCardMediator() = default;

void GemCardMediator::OnInitialize() {
    MorvaneUI::UIObject* view = ViewObject();
    if (!view) {
        engine::Log::Error("GemCard: no node list on the card's template");
        return;
    }
    try {
        view->CreateView(_ui);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("GemCard: ") + e.what());
        _ui.reset();
        return;
    }
    // The listeners hold a Ref to the card instead of this, so a click that arrives after the card
    // is gone does nothing.
    engine::Ref<GemCardMediator> self = this;
    if (MorvaneUI::ButtonScale* buy = _ui->BtnBuyButtonScale.Get())
        buy->onClick().AddListener([self] {
            if (GemCardMediator* card = self.Get()) card->OnBuyClick();
        });
    if (MorvaneUI::ButtonScale* free = _ui->BtnFreeButtonScale.Get())
        free->onClick().AddListener([self] {
            if (GemCardMediator* card = self.Get()) card->OnFreeClick();
        });
}

void GemCardMediator::Bind(const Tables::TableProduct& row) {
    // The row is kept even when the view failed to build, because the pay type and the click
    // handlers read it.
    row_ = row;
    if (!_ui) return;
    if (engine::Text* diamonds = _ui->TxtDIamondNum.Get()) diamonds->setText(row.Arg1);
    if (row.Icon.empty()) return;
    auto task = SpriteRuntimeLoadHandler::GetSprite(row.Icon, SpriteGroupEnum::IconShop);
    engine::StartRoutine(engine::Ref<engine::Component>(this), SetIconWhenLoaded(_ui->ImgContentImage, task, row.Icon));
}

bool GemCardMediator::IsFree() const {
    const Tables::TablePayType* payType = row_.__PayType();
    // A row without a pay type counts as paid.
    return payType && payType->__Enum() == Tables::EnumPayType::ByVideo;
}

void GemCardMediator::UpdateUI() {
    // The flag keeps the step from being added twice, which would make the countdown run at double
    // speed. Close clears it, so the next UpdateUI subscribes again.
    if (!subscribed_) {
        MorvaneUtils::TimerManager::Instance()->UpdateEvent.Add(MorvaneUtils::TimerCallback(this, &GemCardMediator::Step));
        subscribed_ = true;
    }
    if (!_ui) return;
    if (IsFree()) {
        DrawFree();
    } else {
        DrawPaid();
    }
}

void GemCardMediator::DrawPaid() {
    Show(_ui->BtnBuyCanvasGroup.Get(), true);
    Show(_ui->BtnFreeCanvasGroup.Get(), false);
    Show(_ui->Time.Get(), false);
    // Stops Step from redrawing the free button over a card that is now drawn as paid.
    countdown_ = false;
    IAPManifest* catalogue = IAPManifest::Instance();
    Pellon::ProductInfo info;
    if (catalogue->TryGetProductInfo(row_.IapProduct, info)) {
        SetPriceState(PriceState::Shown, info.price);
        return;
    }
    // Only a load under way can still bring the price; otherwise the card must not spin for ever.
    const IAPManifest::State state = catalogue->CurrentState();
    // None is treated like Waiting, so the card spins in both states until a later UpdateUI finds
    // the price or another state.
    const bool loading = state == IAPManifest::State::Waiting || state == IAPManifest::State::None;
    SetPriceState(loading ? PriceState::Loading : PriceState::Unavailable, {});
}

// The one place where a paid card's state changes, so text, spinner and button always agree. The
// price is read only for Shown; the other states pass an empty one.
void GemCardMediator::SetPriceState(PriceState state, const std::string& price) {
    priceState_ = state;
    if (!_ui) return;
    const bool loading = state == PriceState::Loading;
    // The price text is visible for Unavailable too, since it then carries the notice. Only the
    // button tells the two states apart.
    Show(_ui->TxtPriceCanvasGroup.Get(), !loading);
    Show(_ui->LoadingPriceCanvasGroup.Get(), loading);
    SetClickable(_ui->BtnBuyButtonScale.Get(), state == PriceState::Shown);
    if (engine::Text* text = _ui->TxtPriceRichText.Get()) {
        if (state == PriceState::Shown) text->setText(price);
        if (state == PriceState::Unavailable) text->setText(UnavailableText());
    }
    if (RotaLocalZ* spinner = _ui->LoadingPriceRotaLocalZ.Get()) {
        if (loading) {
            spinner->Open();
        } else {
            spinner->Close();
        }
    }
}

void GemCardMediator::DrawFree() {
    Show(_ui->BtnBuyCanvasGroup.Get(), false);
    Show(_ui->BtnFreeCanvasGroup.Get(), true);
    countdown_ = true;
    // The button is drawn at once below, so the next redraw is due a full second from now.
    accumulated_ = 0.0f;
    DrawFreeButton();
}

void GemCardMediator::DrawFreeButton() {
    if (!_ui) return;
    // The remaining time is read from the archive on each redraw instead of being counted down
    // here, so skipped or late steps cannot make the display drift.
    const float remaining = ArchiveKit::TimeRemainingSec();
    const bool cooling = remaining > 0.0f;
    Show(_ui->ImgHideFree.Get(), cooling);
    Show(_ui->ImgVideoHide.Get(), cooling);
    Show(_ui->Time.Get(), cooling);
    Show(_ui->ImgShowFree.Get(), !cooling);
    Show(_ui->ImgVideoShow.Get(), !cooling);
    SetClickable(_ui->BtnFreeButtonScale.Get(), !cooling);
    if (engine::Text* time = _ui->TxtTime.Get()) {
        time->setText(FloatExtension::SecToTimeHmsString(remaining));
        time->setColor(cooling ? glm::vec4(kCoolingGrey, kCoolingGrey, kCoolingGrey, 1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    }
}

void GemCardMediator::Step() {
    if (!countdown_) return;
    accumulated_ += engine::Time::deltaTime();
    if (accumulated_ < 1.0f) return;
    DrawFreeButton();
    // One second is taken off instead of resetting to zero, so the fraction carries over. Frames
    // of 0.3 s reach 1.2, redraw, and leave 0.2 for the next second.
    accumulated_ -= 1.0f;
}

void GemCardMediator::Close() {
    if (_ui)
        if (RotaLocalZ* spinner = _ui->LoadingPriceRotaLocalZ.Get()) spinner->Close();
    Unsubscribe();
}

void GemCardMediator::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    // The timer manager may already be gone at shutdown, so it is asked for only if it exists. The
    // callback is rebuilt from the same object and method as in UpdateUI, and Remove has to find
    // it by that pair.
    if (MorvaneUtils::TimerManager::HasInstance())
        MorvaneUtils::TimerManager::Instance()->UpdateEvent.Remove(MorvaneUtils::TimerCallback(this, &GemCardMediator::Step));
}

void GemCardMediator::OnDestroy() {
    // The timer service holds this card by address.
    Unsubscribe();
    UIComponent::OnDestroy();
}

// The name has to match exactly. Any other name gives an empty text, which OnBuyClick passes on as
// it is.
std::string GemCardMediator::PurchaseClickText(const std::string& productName) {
    static const std::pair<const char*, const char*> texts[] = {
        {"钻石-2", "click_1"}, {"钻石-3", "click_2"}, {"钻石-4", "click_3"}, {"钻石-5", "click_4"}, {"钻石-6", "click_5"},
    };
    for (const auto& [name, text] : texts)
        if (productName == name) return text;
    return {};
}

void GemCardMediator::OnBuyClick() {
    // The button is not clickable without a price; a click delivered anyway buys nothing.
    if (IsFree() || priceState_ != PriceState::Shown) return;
    // This only announces the click with the product's name and reports it. No diamonds are
    // granted here.
    MorvaneEvent::EventKit::Publish(UIMessage::ClickProductBtnBuy(row_.Name));
    Harlo::UIEvent::PurchasesAction(PurchaseClickText(row_.Name));
    engine::Log::Info("购买钻石" + row_.Arg1);
}

void GemCardMediator::OnFreeClick() {
    // The cooldown is read again at the click, because the button's look can be up to about a
    // second old.
    if (!IsFree() || ArchiveKit::TimeRemainingSec() > 0.0f) return;
    Harlo::UIEvent click;
    click.scene = "panel_shop";
    click.ue_click = "click_free";
    Harlo::UIEvent::Send(click);
    Harlo::UIEvent::PurchasesAction("click_free");
    engine::Ref<GemCardMediator> self = this;
    AdManager::ShowVideo(VideoSceneName::Shop, [self] {
        if (GemCardMediator* card = self.Get()) card->OnFreeVideoRewarded();
    });
}

void GemCardMediator::OnFreeVideoRewarded() {
    // Two presses can start two videos before the first pays: one cooldown pays once.
    if (ArchiveKit::TimeRemainingSec() > 0.0f) {
        engine::Log::Warning("GemCard: free diamonds already claimed, the video pays nothing");
        return;
    }
    std::int32_t diamonds = 0;
    // The count is parsed before anything is written, so a row without a valid number neither pays
    // nor starts a cooldown.
    if (!DiamondsOf(row_, diamonds)) {
        engine::Log::Error("GemCard: product " + row_.Name + " has no diamond count: \"" + row_.Arg1 + "\"");
        return;
    }
    ArchiveKit::AddDiamond(diamonds, true);
    // The time stamp is stored before the redraw, because DrawFreeButton asks the archive for the
    // remaining time.
    ArchiveKit::SetShopFreeTimeStamp(Timer::UnixTimeSeconds(), true);
    DrawFreeButton();
}

}  // namespace Brivo
