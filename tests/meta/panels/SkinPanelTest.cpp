// The role screen on its real templates over the run's rig: the cards of the role table as owned,
// locked and equipped, unlocking with role pieces, equipping, the attribute rows and their
// level-ups for coins, the info bubbles, the counters, and the character preview filmed into the
// role picture (the menu's model camera and holder, a one-slot teleporter, select sounds).
#include <algorithm>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "RunPanelRig.h"
#include "scenes/audio/AudioSystem.h"
#include "core/config/GameConstant.h"
#include "core/enums/EnumNames.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInputModule.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/event/EventKit.h"
#include "framework/localization/Localize.h"
#include "framework/tables/TableHelper.h"
#include "playerdata/tables/CharacterInfoAsset.h"
#include "level/data/RegisterDataAssets.h"
#include "meta/app/App.h"
#include "meta/app/Blackboard.h"
#include "meta/archive/ArchiveKit.h"
#include "core/messages/StandAloneMessages.h"
#include "meta/panels/CoinExchangePanelMediator.h"
#include "meta/panels/RoleAttributeItem.h"
#include "meta/panels/SkinItemMediator.h"
#include "meta/panels/SkinPanelMediator.h"
#include "meta/views/SkinItem.h"
#include "meta/views/SkinPanel.h"
#include "scenes/menu/MainMenuCamera.h"
#include "scenes/menu/MenuCharController.h"
#include "scenes/legacyui/UIController.h"
#include "ui/scroll/UIScrollRect.h"

namespace paneltest {
namespace {

using Brivo::ArchiveKit;
using Brivo::AttributeType;
using Brivo::RoleAttributeItem;
using Brivo::SkinItemMediator;
using Brivo::SkinPanelMediator;
using Brivo::UIPanelType;
using Brivo::Enums::Character;

// Keeps every message of one type published while it lives.
template <class T>
class Recorder {
public:
    // Registering through the owner's own operation ties the subscription to that object, so the
    // destructor can end it through the same handle.
    Recorder() : owner_(std::make_unique<Owner>(this)) { owner_->EventOperation().Register(*owner_); }
    // The release comes first, while the owner still exists, because the registered handler points
    // into the owner and through it to this recorder.
    ~Recorder() { owner_->EventOperation().Release(); }
    std::vector<T> seen;

private:
    // The owner holds a plain pointer back to the recorder. That pointer stays valid because the
    // unique_ptr member and the declared destructor keep a Recorder from being copied or moved.
    struct Owner : MorvaneEvent::IEventOperation {
        explicit Owner(Recorder* r) : recorder(r) {}
        MorvaneEvent::EventOperation EventOperation() const override { return op; }
        void SetEventOperation(MorvaneEvent::EventOperation operation) override { op = operation; }
        MorvaneEvent::ProxyArray EventProxies() override {
            // Messages are stored by copy in the order they arrive, so a test can read them after
            // the publisher is done.
            return {MorvaneEvent::MakeProxy<T>([this](const T& m) { recorder->seen.push_back(m); })};
        }
        Recorder* recorder;
        MorvaneEvent::EventOperation op;
    };
    std::unique_ptr<Owner> owner_;
};

// The fixture adds to the run's rig what the role screen reaches through globals: the blackboard,
// the audio system, the menu's camera and character slot, and the character table. Sounds and
// errors are observed through the log.
class SkinPanel : public RunPanelRig {
protected:
    void SetUp() override {
        // The base set-up comes first because the steps below use its player, registry and data.
        RunPanelRig::SetUp();
        Brivo::RegisterDataAssets();
        // A played sound is recognised by its log line. The prefix must stand at the very start,
        // and the rest is kept as the clip's name, so "varnels----clipClick" is stored as "Click".
        clipLog_ = engine::Log::AddCallback([this](const std::string& text, const std::string&, engine::LogType type) {
            const std::string mark = "varnels----clip";
            if (text.rfind(mark, 0) == 0) clips.push_back(text.substr(mark.size()));
            // The rig has no effect pools for its one-slot menu and no character models to dress the
            // player in: those lines are the rig's, not the panel's.
            const bool rig = text.find("menu effect") != std::string::npos || text.find("no model for character") != std::string::npos;
            // Warnings are not collected, so a test that expects no errors still passes when some
            // are logged.
            if ((type == engine::LogType::Error || type == engine::LogType::Exception) && !rig) errors.push_back(text);
        });
        auto* board = engine::SceneObject::Create("Blackboard")->AddComponent<Brivo::Blackboard>();
        board->Initialize();
        audio = Varnel::AudioSystem::Create();

        // The menu: the model camera and holder of the top bar, one teleporter slot.
        auto* bar = engine::SceneObject::Create("UIController");
        // The object stays inactive, and the static instance is set by hand below.
        bar->SetActive(false);
        auto* ui = bar->AddComponent<Brivo::UIController>();
        auto* camera = engine::SceneObject::Create("ModelCamera");
        modelCamera = camera->AddComponent<engine::Camera>();
        // The camera starts inactive, so finding it active later proves that opening the panel
        // switched it on.
        camera->SetActive(false);
        ui->ModelCamera = camera->transform();
        modelHandler = engine::SceneObject::Create("ModelHandler")->transform();
        // This is where the player character hangs while the role screen is open. Tests compare
        // the player's parent with it and with slot0 to tell preview from menu.
        ui->ModelHandler = modelHandler;
        Brivo::UIController::instance = ui;
        auto* menuObject = engine::SceneObject::Create("MainMenuCamera");
        auto* menu = menuObject->AddComponent<Brivo::MainMenuCamera>();
        Brivo::MainMenuCamera::instance = menu;
        auto* characters = engine::SceneObject::Create("MenuCharacters")->AddComponent<Brivo::MenuCharController>();
        auto* slot = engine::SceneObject::Create("Slot0");
        // The slot sits away from the origin, so a player returned with a local position of zero
        // stands at the slot and not at the world's origin.
        slot->transform()->setPosition({3, 0, 7});
        slot0 = slot->transform();
        // A slot is entered as its Animator, so the scene object needs that component even though
        // the test animates nothing.
        characters->characterTeleportSlots.emplace_back(slot->AddComponent<engine::Animator>());
        menu->MenuCharacterController = characters;
        Brivo::GameConstant::PlayerTransform = player->transform();
        // Passing false keeps the player's local pose when the parent changes, where true would
        // keep its place in the world.
        player->transform()->SetParent(slot0, false);

        // The characters with their unlock flags as authored; 1003's has no select sound.
        registry->characterInfoAsset = std::make_shared<Brivo::CharacterInfoAsset>();
        auto& infos = registry->characterInfoAsset->Characters;
        infos.resize(5);
        const Brivo::AudioEffectClips sounds[] = {Brivo::AudioEffectClips::Jump_Yolvar, Brivo::AudioEffectClips::Bling,
                                                  Brivo::AudioEffectClips::None, Brivo::AudioEffectClips::Open,
                                                  Brivo::AudioEffectClips::Landing};
        for (int i = 0; i < 5; ++i) {
            // Characters are numbered from 1, so index 0 gets value 1. The unlock flag is 0 for
            // the first entry and 59 + i for the others, which gives 60 for index 1 and 63 for
            // index 4.
            infos[i].Character = static_cast<Character>(i + 1);
            infos[i].UnlockSaveValue = static_cast<Varnel::UserDataHandling::IntValueFlag>(i == 0 ? 0 : 59 + i);
            infos[i].CharacterSelectAudio = sounds[i];
        }
        // This is the selected character at the start of each test. It is what a return to the
        // menu must restore and what a mere look at another role must not change.
        data->SelectedCharacter(Character::Yolvar);
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to be removed before the fixture goes
        // away.
        engine::Log::RemoveCallback(clipLog_);
        // This runs after tests that did not install the input as well, so it must be harmless
        // then.
        engine::Input::Uninstall();
        // These references are static and outlive the test. Left set, they would hand the next
        // test objects from this scene.
        Brivo::GameConstant::PlayerTransform.Reset();
        Brivo::UIController::instance.Reset();
        Brivo::MainMenuCamera::instance.Reset();
        RunPanelRig::TearDown();
    }

    // The checks here don't end the test on failure, so callers assert the returned pointer before
    // using it.
    SkinPanelMediator* OpenSkins() {
        SkinPanelMediator* panel = Open<SkinPanelMediator>(UIPanelType::SkinPanel);
        EXPECT_NE(panel, nullptr);
        if (panel) {
            EXPECT_NE(panel->View(), nullptr);
        }
        Frames(3);  // the card icons
        return panel;
    }
    // A card is found by its role id, so the tests don't depend on the list's order. Inactive
    // objects and cards that are not visible are skipped, and null means the role has no card on
    // show.
    static SkinItemMediator* Card(SkinPanelMediator* panel, int roleId) {
        MorvaneUI::UIScrollRect* list = panel && panel->View() ? panel->View()->SkinUIScrollRec.Get() : nullptr;
        if (!list || !list->CellContainer()) return nullptr;
        for (SkinItemMediator* card : list->CellContainer()->gameObject()->GetComponentsInChildren<SkinItemMediator>(false))
            if (card->ChooseId() == roleId && card->IsVisible()) return card;
        return nullptr;
    }
    // Parts of this screen are hidden through their canvas group, not by deactivating the object.
    // Shown needs full alpha and blocked raycasts together, so a half-faded or click-through group
    // counts as hidden, as does a missing one.
    static bool Shown(const engine::Ref<engine::CanvasGroup>& group) {
        return group && group->alpha() == 1.0f && group->blocksRaycasts();
    }
    // A missing text gives a marker that matches none of the expected strings, so the check fails
    // with a readable message instead of crashing on null.
    static std::string Text(const engine::Ref<engine::Text>& text) { return text ? text->text() : "<none>"; }
    static void Unlock(int roleId) { ArchiveKit::UnlockRole(roleId, true); }
    static std::string Localized(const char* key) { return MorvaneLocalize::Localize::Get(key); }
    // The sound is looked up in the same table the fixture filled and turned into its enum name,
    // which is the form the clip log uses.
    std::string SelectSound(Character c) const {
        return Brivo::Enums::ToString(registry->characterInfoAsset->GetCharacterSelectAudio(c));
    }

    // Names of the clips played, oldest first. Opening the panel can add to it, so tests clear it
    // just before the action they listen to.
    std::vector<std::string> clips;
    // Errors and exceptions logged since set-up, without the two kinds of line that belong to the
    // rig.
    std::vector<std::string> errors;
    Varnel::AudioSystem* audio = nullptr;
    engine::Camera* modelCamera = nullptr;
    engine::Transform* modelHandler = nullptr;
    engine::Transform* slot0 = nullptr;

private:
    engine::Log::CallbackId clipLog_ = 0;
};

TEST_F(SkinPanel, OpensOnTheFirstRoleWhileTheEquippedCardShowsItsUse) {
    Unlock(1003);
    ArchiveKit::SetUseRole(1003, true);
    // AddRolePiece takes a difference, so subtracting the current number sets the total to exactly
    // 25. With 10 held it would add 15.
    ArchiveKit::AddRolePiece(25 - ArchiveKit::RolePiece(), true);
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->View(), nullptr);

    // The attribute types run from 1 to 5, and each must have its row in the panel.
    for (int type = 1; type <= 5; ++type) {
        RoleAttributeItem* row = panel->AttributeRow(static_cast<AttributeType>(type));
        ASSERT_NE(row, nullptr) << type;
        ASSERT_NE(row->_tableRole, nullptr) << type;
        EXPECT_EQ(row->_tableRole->Id, 1001) << "the first role of the table, not the equipped one";
    }
    // The skill text follows the first role as well: role 1001 goes with skill 2001.
    EXPECT_EQ(Text(panel->View()->TxtSkillDescripet), Localized("skill_desc_2001"));
    EXPECT_FALSE(Shown(panel->View()->SkillDescripte));
    EXPECT_EQ(Text(panel->View()->TxtRolePieceNum), "25");
    EXPECT_EQ(Text(panel->View()->TxtCoinNum), std::to_string(ArchiveKit::Coin()));

    struct Expect {
        int role;
        bool owned;
        bool inUse;
        const char* price;
    };
    // The four cards cover owned but not equipped, owned and equipped, and two locked ones with
    // different prices. Role 1001 is owned without an unlock in this test.
    for (const Expect& e : {Expect{1001, true, false, nullptr}, Expect{1003, true, true, nullptr}, Expect{1002, false, false, "30"},
                            Expect{1005, false, false, "150"}}) {
        SCOPED_TRACE(e.role);
        SkinItemMediator* card = Card(panel, e.role);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->View(), nullptr);
        const MorvaneUIExport::SkinItem& v = *card->View();
        // The owned and the locked part of a card exclude each other, so both are checked against
        // the same flag.
        EXPECT_EQ(Shown(v.ImgUnlock), e.owned);
        EXPECT_EQ(Shown(v.ImgNotUnlock), !e.owned);
        // Opening highlights no card, although the attribute rows already show the first role.
        EXPECT_FALSE(card->Selected());
        if (e.owned) {
            // An owned card shows either the mark of the role in use or the button to use it.
            EXPECT_EQ(Shown(v.BtnChooseCanvasGroup), e.inUse);
            EXPECT_EQ(Shown(v.BtnUseCanvasGroup), !e.inUse);
        } else {
            EXPECT_EQ(Text(v.TxtSkinPieceNumRichText), e.price);
        }
        EXPECT_TRUE(v.ImgRoleSkinImage->sprite().valid()) << "the role icon from the role icon group";
    }
    EXPECT_EQ(Brivo::App::Blackboard()->initUseSkinItemMediator, Card(panel, 1003)) << "the card in use became the start-up card";
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(SkinPanel, UnlockingTakesExactlyTheRolePiecesOrTellsWhyNot) {
    struct Case {
        const char* name;
        int role;
        Character character;
        int pieces;
        bool unlocks;
    };
    // The first case pays the price of 30 in full and ends with 0 pieces. The second has 59 where
    // the price is 60, so the unlock is refused and the 59 stay.
    for (const Case& c : {Case{"exactly the price", 1002, Character::Roduredo, 30, true},
                          Case{"one piece short", 1003, Character::DiroVude, 59, false}}) {
        SCOPED_TRACE(c.name);
        ArchiveKit::AddRolePiece(c.pieces - ArchiveKit::RolePiece(), true);
        // The recorder lives for one round of the loop, so toasts from one case can't be counted
        // in the next.
        Recorder<Brivo::PopUpToastMessage> toasts;
        SkinPanelMediator* panel = OpenSkins();
        ASSERT_NE(panel, nullptr);
        SkinItemMediator* card = Card(panel, c.role);
        ASSERT_NE(card, nullptr);
        // This drops the sounds made while the panel opened, so the count below covers the press
        // alone.
        clips.clear();
        Press(card->View()->BtnUnlock.Get());

        // The archive returns null for a role that is not owned, which makes this pointer the test
        // for ownership.
        EXPECT_EQ(ArchiveKit::GetCurrentRole(c.role) != nullptr, c.unlocks);
        EXPECT_EQ(data->IsCharacterUnlocked(c.character), c.unlocks) << "the runner's character unlocks with the role";
        EXPECT_EQ(std::count(clips.begin(), clips.end(), "RewardCollected"), c.unlocks ? 1 : 0);
        EXPECT_EQ(ArchiveKit::RolePiece(), c.unlocks ? 0 : c.pieces);
        EXPECT_EQ(Text(panel->View()->TxtRolePieceNum), std::to_string(ArchiveKit::RolePiece()));
        EXPECT_EQ(Shown(card->View()->ImgUnlock), c.unlocks);
        EXPECT_EQ(Shown(card->View()->ImgUnlock) && Shown(card->View()->BtnUseCanvasGroup), c.unlocks);
        // A successful unlock also selects the card, and the rows below switch to its role. A
        // refused one leaves the selection alone.
        EXPECT_EQ(card->Selected(), c.unlocks);
        if (c.unlocks) {
            EXPECT_TRUE(toasts.seen.empty());
            EXPECT_EQ(panel->LastSelected(), card);
            EXPECT_EQ(panel->AttributeRow(AttributeType::HpAttribute)->_tableRole->Id, c.role);
            EXPECT_TRUE(panel->AttributeRow(AttributeType::HpAttribute)->BtnLevelUp->interactable());
        } else {
            ASSERT_EQ(toasts.seen.size(), 1u);
            EXPECT_EQ(toasts.seen[0].Content, Localized(SkinItemMediator::kBuyTipKey));
            // The case before left a card selected when the panel closed, so null here also shows
            // that a selection does not carry over to the next showing.
            EXPECT_EQ(panel->LastSelected(), nullptr) << "nothing else changed";
        }
        MorvaneUI::UIManger::ClosePanel<SkinPanelMediator>();
    }
}

TEST_F(SkinPanel, AnUnlockOfTheSelectedCardMakesItsRowsPressable) {
    // 60 is the full price of role 1003, so the unlock below goes through.
    ArchiveKit::AddRolePiece(60 - ArchiveKit::RolePiece(), true);
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    SkinItemMediator* card = Card(panel, 1003);
    ASSERT_NE(card, nullptr);
    // The card is selected while still locked. Selecting the same card again does nothing, so the
    // rows can't rely on a new selection to learn of the unlock and have to be refreshed by the
    // unlock itself.
    Press(card->View()->BtnSelect.Get());
    RoleAttributeItem* row = panel->AttributeRow(AttributeType::SensitivityAttribute);
    EXPECT_FALSE(row->BtnLevelUp->interactable()) << "a locked role";
    Press(card->View()->BtnUnlock.Get());
    EXPECT_TRUE(row->BtnLevelUp->interactable()) << "the card was selected already, its rows still follow the unlock";
    EXPECT_EQ(Text(row->TxtUnlockAttribute), "0.00") << "owned at level 0";
}

TEST_F(SkinPanel, EquippingSetsTheRoleAndCharacterAndTheNextShowingClearsTheStartUpCard) {
    // Both roles are unlocked before the panel opens, so their cards are drawn as owned and offer
    // the use button.
    Unlock(1002);
    Unlock(1004);
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    SkinItemMediator* first = Card(panel, 1001);
    SkinItemMediator* second = Card(panel, 1002);
    ASSERT_TRUE(first && second);
    // The equipped role at the start is 1001, so its card is the one that has to give way below.
    ASSERT_TRUE(first->InUse());
    Press(second->View()->BtnUseButtonScale.Get());
    EXPECT_EQ(ArchiveKit::EquipRoleID(), 1002);
    EXPECT_EQ(data->SelectedCharacter(), Character::Roduredo);
    EXPECT_TRUE(second->InUse());
    // Equipping selects the card too, which is why the skill text changes with it.
    EXPECT_TRUE(second->Selected());
    EXPECT_FALSE(first->InUse()) << "the start-up card gives up its use";
    EXPECT_EQ(panel->LastEquipped(), second);
    EXPECT_EQ(Text(panel->View()->TxtSkillDescripet), Localized("skill_desc_2002"));

    MorvaneUI::UIManger::ClosePanel<SkinPanelMediator>();
    // Closing hands the last equipped card to the blackboard, where the next showing finds the
    // card in use.
    EXPECT_EQ(Brivo::App::Blackboard()->initUseSkinItemMediator, second) << "the card equipped in that showing";
    // Closing removes the highlight but leaves the role equipped.
    EXPECT_FALSE(second->Selected());

    panel = OpenSkins();
    SkinItemMediator* fourth = Card(panel, 1004);
    ASSERT_NE(fourth, nullptr);
    ASSERT_TRUE(Card(panel, 1002)->InUse());
    // In this showing nothing has been equipped yet, so the card to clear is the one in use since
    // the panel opened. If it were missed, two cards would show as in use.
    Press(fourth->View()->BtnUseButtonScale.Get());
    EXPECT_FALSE(Card(panel, 1002)->InUse());
    EXPECT_TRUE(fourth->InUse());
    EXPECT_EQ(ArchiveKit::EquipRoleID(), 1004);
    EXPECT_EQ(data->SelectedCharacter(), Character::ZuzirOreRo);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(SkinPanel, SelectingPreviewsTheRoleAndTheSameCardAgainDoesNothing) {
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    // No card has been pressed yet: opening alone starts the preview, moves the player under the
    // model holder and gives the camera its target.
    EXPECT_TRUE(modelCamera->gameObject()->activeSelf());
    EXPECT_EQ(player->transform()->parent(), modelHandler);
    ASSERT_NE(panel->Picture(), nullptr);
    EXPECT_EQ(modelCamera->targetTexture, panel->Picture()) << "the model camera films into the role picture";

    clips.clear();
    struct Step {
        int role;
        Character shown;
        std::vector<std::string> sounds;
    };
    // The order matters, because the second step repeats the first card and must add no sound,
    // while its picture and rows stay as they were.
    const Step steps[] = {
        {1002, Character::Roduredo, {SelectSound(Character::Roduredo)}},
        {1002, Character::Roduredo, {}},  // the same card: no rebuild, no sound
        {1003, Character::DiroVude, {}},  // a character without a select sound
        {1004, Character::ZuzirOreRo, {SelectSound(Character::ZuzirOreRo)}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.role);
        clips.clear();
        SkinItemMediator* card = Card(panel, s.role);
        ASSERT_NE(card, nullptr);
        Press(card->View()->BtnSelect.Get());
        // The whole list is compared, so an extra sound such as a click would fail too. An empty
        // list stands for silence.
        EXPECT_EQ(clips, s.sounds);
        EXPECT_EQ(panel->PreviewCharacter(), s.shown);
        EXPECT_EQ(player->currentCharacter, s.shown) << "the player character rebuilt with the role's model";
        EXPECT_EQ(player->transform()->parent(), modelHandler);
        EXPECT_EQ(panel->LastSelected(), card);
        EXPECT_TRUE(card->Selected());
        EXPECT_EQ(panel->AttributeRow(AttributeType::LuckyAttribute)->_tableRole->Id, s.role);
        Frames(6);  // past the same-clip guard
    }
    // The loop ended on role 1004, so the highlight of 1002 must be gone.
    EXPECT_FALSE(Card(panel, 1002)->Selected()) << "the highlight moved on";
    EXPECT_EQ(data->SelectedCharacter(), Character::Yolvar) << "looking is not equipping";
}

TEST_F(SkinPanel, ReturnPutsThePlayerBackOnTheFirstSlotAndTheHidingReleasesThePicture) {
    // Other temporary textures may already be in use, so the test compares with this number taken
    // before the panel opens: one more while it is open, the same again after it closes.
    const std::size_t held = engine::RenderTexture::temporaryInUseCount();
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Picture(), nullptr);
    EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), held + 1);
    EXPECT_EQ(panel->Picture()->descriptor(), (engine::RenderTextureDescriptor{510, 760, 16, engine::RenderTextureFormat::ARGB32}))
        << "as large as the role picture";
    EXPECT_EQ(panel->View()->RoleRawImageRawImage->textureObject(), panel->Picture()) << "shown in the role picture";
    // Previewing another role first gives the return something to undo. Without it the player
    // would already wear the selected character's model.
    Press(Card(panel, 1004)->View()->BtnSelect.Get());
    // A position and scale far from the defaults show that the return resets the local pose and
    // does not just change the parent.
    player->transform()->setLocalPosition({1, 2, 3});
    player->transform()->setLocalScale({2, 2, 2});

    clips.clear();
    Press(panel->View()->BtnReturn.Get());
    EXPECT_FALSE(Visible<SkinPanelMediator>());
    // The click has to be the first sound, and others may follow it.
    EXPECT_EQ(clips.front(), "Click");
    EXPECT_EQ(player->transform()->parent(), slot0);
    EXPECT_EQ(player->transform()->localPosition(), glm::vec3(0));
    EXPECT_EQ(player->transform()->localScale(), glm::vec3(1));
    // glm takes the w component first, so this is the identity rotation.
    EXPECT_EQ(player->transform()->localRotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(player->currentCharacter, Character::Yolvar) << "the selected character's model again";
    EXPECT_FALSE(modelCamera->gameObject()->activeSelf());
    EXPECT_EQ(modelCamera->targetTexture, nullptr);
    // The panel object is still used after it closed. It must let go of the texture, and so must
    // the raw image, or the image would go on pointing at a released one.
    EXPECT_EQ(panel->Picture(), nullptr);
    EXPECT_EQ(engine::RenderTexture::temporaryInUseCount(), held);
    EXPECT_EQ(panel->View()->RoleRawImageRawImage->textureObject(), nullptr) << "the picture let it go";
}

TEST_F(SkinPanel, ClosedByAnotherPanelThePlayerStillGoesBackToTheMenu) {
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(player->transform()->parent(), modelHandler);
    // The return button is not pressed here. Putting the player back is therefore tied to the
    // panel's hiding, whichever way it is closed.
    MorvaneUI::UIManger::ClosePanel<SkinPanelMediator>();
    EXPECT_EQ(player->transform()->parent(), slot0);
    EXPECT_FALSE(modelCamera->gameObject()->activeSelf());
}

TEST_F(SkinPanel, WithoutAPlayerCharacterThePreviewMakesNone) {
    // The developer scene opens the panel with no menu character.
    Brivo::GameConstant::PlayerTransform.Reset();
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    // The selection has to work without a model to rebuild, since the rows don't depend on the
    // preview.
    Press(Card(panel, 1002)->View()->BtnSelect.Get());
    EXPECT_EQ(panel->AttributeRow(AttributeType::HpAttribute)->_tableRole->Id, 1002) << "the rows still follow the card";
    Press(panel->View()->BtnReturn.Get());
    EXPECT_FALSE(Visible<SkinPanelMediator>());
    // An empty reference at the end shows that neither opening, selecting nor returning filled it
    // in.
    EXPECT_FALSE(Brivo::GameConstant::PlayerTransform) << "no player character was made";
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(SkinPanel, AttributeRowsShowLevelValueAndCostAndWhetherTheyCanRise) {
    Unlock(1004);
    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().attributes.Data;
    // The fill is the level divided by this highest level, so the expected values below depend on
    // it being 10: level 3 fills 0.3 of the bar.
    ASSERT_EQ(rows.back().Lv, 10);
    const glm::vec4 grey = {0.45f, 0.45f, 0.45f, 1};
    // The grade text is one above the stored level, so level 0 reads LV 1 and the maximum of 10
    // reads LV 11. At the maximum there is no next cost, so that case leaves it out with a null.
    struct Case {
        const char* name;
        int role;
        int level;
        const char* value;  // SensitivityAttribute: base x factor + base
        const char* cost;
        float fill;
        const char* grade;
        bool pressable;
        bool max;
        bool gray;
    };
    // Being pressable and being grey are separate. The row at its maximum can't be pressed but
    // keeps its colour, while the locked one is both unpressable and grey.
    const Case cases[] = {
        {"owned at level 0", 1004, 0, "0.00", "100", 0.0f, "LV 1", true, false, false},
        {"owned at level 3 of 10", 1004, 3, "4.18", "500", 0.3f, "LV 4", true, false, false},
        {"owned at the maximum", 1004, 10, "4.60", nullptr, 1.0f, "LV 11", false, true, false},
        // A locked role's reported level is its base value: 2 for 1005.
        {"locked", 1005, 2, "4.12", "350", 0.2f, "LV 3", false, false, true},
    };
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    RoleAttributeItem* row = panel->AttributeRow(AttributeType::SensitivityAttribute);
    ASSERT_NE(row, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The locked role has no archive entry, so nothing is written for it, and the level in its
        // case is simply the one the panel is expected to show.
        if (Brivo::RoleData* role = ArchiveKit::GetCurrentRole(c.role)) role->sensitivityLv = c.level;
        panel->UpdateAttributes(c.role);
        EXPECT_EQ(Text(row->TxtUnlockAttribute), c.value);
        if (c.cost) {
            EXPECT_EQ(Text(row->TxtCoinNum), c.cost);
        }
        EXPECT_FLOAT_EQ(row->GradeProcessFill->fillAmount(), c.fill);
        EXPECT_EQ(Text(row->TxtGradeValue), c.grade);
        EXPECT_EQ(row->BtnLevelUp->interactable(), c.pressable);
        EXPECT_EQ(Shown(row->ImgMax), c.max);
        EXPECT_EQ(row->BtnLevelUp->GetComponent<engine::Image>()->color() == grey, c.gray);
    }
    // A role below its maximum after one at it: the mark goes, the colours come back.
    panel->UpdateAttributes(1001);
    // The last case was a locked role, so the grey colour must be undone here as well.
    EXPECT_FALSE(Shown(row->ImgMax));
    EXPECT_TRUE(row->BtnLevelUp->interactable());
    EXPECT_NE(row->BtnLevelUp->GetComponent<engine::Image>()->color(), grey);

    EXPECT_EQ(Text(panel->AttributeRow(AttributeType::HpAttribute)->TxtUnlockAttribute), "0.00") << "owned, level 0";
    panel->UpdateAttributes(1005);
    // A locked role shows what it would bring along, so its life is above zero, while an owned
    // role at level 0 shows 0.00.
    EXPECT_EQ(Text(panel->AttributeRow(AttributeType::HpAttribute)->TxtUnlockAttribute), "42.00") << "locked: Hp + BaseHp of row 2";
}

TEST_F(SkinPanel, ALevelUpSpendsTheCostOrOpensTheCoinExchange) {
    const auto& rows = Morvane::Excel2Json::Export::TableHelper::AllTables().attributes.Data;
    struct Case {
        const char* name;
        int level;
        // This is added to the table's cost for the level: 0 gives exactly enough, and -1 leaves
        // the player one coin short.
        int coinsOverCost;
        bool rises;
    };
    for (const Case& c : {Case{"exactly the cost", 0, 0, true}, Case{"one coin short", 4, -1, false}}) {
        SCOPED_TRACE(c.name);
        // The exchange check below searches the errors, so lines from the round before must not be
        // left in the list.
        errors.clear();
        ArchiveKit::GetCurrentRole(1001)->jumpHeightLv = c.level;
        // The cost of rising from a level stands in that level's own row. At level 0 the cost is
        // 100, so the player gets 100 coins and ends with 0 at level 1.
        const int coins = rows[static_cast<std::size_t>(c.level)].Coin + c.coinsOverCost;
        ArchiveKit::AddCoin(coins - ArchiveKit::Coin(), true);
        SkinPanelMediator* panel = OpenSkins();
        ASSERT_NE(panel, nullptr);
        RoleAttributeItem* row = panel->AttributeRow(AttributeType::JumpHeightAttribute);
        Press(row->BtnLevelUp.Get());
        Frames(5);
        // A refused level-up leaves level, coins and texts as they were, so both cases can share
        // the checks below with this one value.
        const int reached = c.rises ? c.level + 1 : c.level;
        EXPECT_EQ(ArchiveKit::Coin(), c.rises ? 0 : coins);
        EXPECT_EQ(ArchiveKit::GetRoleAttributeLv(AttributeType::JumpHeightAttribute, 1001), reached);
        EXPECT_EQ(Text(panel->View()->TxtCoinNum), std::to_string(ArchiveKit::Coin())) << "the counter follows the coin message";
        EXPECT_EQ(Text(row->TxtGradeValue), "LV " + std::to_string(reached + 1));
        // The row must show the cost at the level now reached. After the rise that is row 1, and
        // in the refused case it is still row 4.
        EXPECT_EQ(Text(row->TxtCoinNum), std::to_string(rows[static_cast<std::size_t>(reached)].Coin)) << "the next level's cost";
        // The exchange panel comes with the shop's package; without it the open says which one it missed.
        const bool exchange = MorvaneUI::UIManger::HasPanel<Brivo::CoinExchangePanelMediator>() ||
                              std::any_of(errors.begin(), errors.end(),
                                          [](const std::string& e) { return e.find("CoinExchangePanel_UIPackage") != std::string::npos; });
        // Either sign that the exchange was asked for is accepted, the panel itself or the error
        // about its package. Neither may appear when the coins were enough.
        EXPECT_EQ(exchange, !c.rises);
        // Closing here lets the next round open the panel with the level and coins it has just
        // set.
        MorvaneUI::UIManger::ClosePanel<SkinPanelMediator>();
    }
}

TEST_F(SkinPanel, TheBubbleMovesBetweenRowsAndAnyPressClosesIt) {
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    RoleAttributeItem* speed = panel->AttributeRow(AttributeType::SensitivityAttribute);
    RoleAttributeItem* life = panel->AttributeRow(AttributeType::HpAttribute);
    // A bubble counts as open when the row's flag and its visible alpha agree, so a flag changed
    // without a redraw is noticed.
    auto open = [](RoleAttributeItem* r) { return r->roleAttributeShowing && r->roleAttributeIllustrate->alpha() == 1.0f; };
    for (int type = 1; type <= 5; ++type) EXPECT_FALSE(open(panel->AttributeRow(static_cast<AttributeType>(type))));

    Press(speed->roldeAttributeIconBtn.Get());
    EXPECT_TRUE(open(speed));
    EXPECT_EQ(speed->roleAttributeIllustrateText->text(), Localized("role_attribute_sensitivity_illustrate"));
    // The bubble's background is the parent of its text, and its height is measured after the text
    // is set because it follows the text.
    const engine::RectTransform* bg = speed->roleAttributeIllustrateText->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>();
    const float textHeight = speed->roleAttributeIllustrateText->preferredHeight();
    EXPECT_FLOAT_EQ(bg->rect().height, textHeight + 20) << "the text's height and the up and down spacings";

    // One press has to do two things: close the bubble of the other row and open its own.
    Press(life->roldeAttributeIconBtn.Get());
    EXPECT_FALSE(open(speed)) << "the bubble moved";
    EXPECT_TRUE(open(life));
    EXPECT_EQ(panel->SelectedAttributeType(), AttributeType::HpAttribute);

    // The simulated input starts here. The presses above did not need it, but closing a bubble
    // from anywhere on the screen depends on touch and mouse events.
    engine::Input::Install();
    engine::Input::QueueEvent(engine::InputEvent::TouchAt(1, engine::TouchPhase::Began, {100, 100}));
    Frames(1);
    EXPECT_FALSE(open(life)) << "a touch anywhere closes it";
    // The touch is ended before the next press, so a finger still down can't close the bubble that
    // is about to open.
    engine::Input::QueueEvent(engine::InputEvent::TouchEnd(1, engine::TouchPhase::Ended));
    Frames(2);

    // The touch closed the bubble without going through its icon. If the panel still took this row
    // for the open one, pressing the same icon might not open it again.
    Press(life->roldeAttributeIconBtn.Get());
    EXPECT_TRUE(open(life)) << "the same icon opens its bubble again";
    engine::Input::QueueEvent(engine::InputEvent::MouseButton(true, 0, {900, 300}));
    Frames(1);
    EXPECT_FALSE(open(life)) << "so does a mouse press";
    // The button is released as well, so the test does not end with it held down.
    engine::Input::QueueEvent(engine::InputEvent::MouseButton(false, 0, {900, 300}));
    Frames(1);
}

TEST_F(SkinPanel, TheFirstRowsLevelUpIsATapAtItsPlaceOnTheScreen) {
    // With 250 coins and a first level costing 100, one tap must leave 150.
    ArchiveKit::AddCoin(250 - ArchiveKit::Coin(), true);
    SkinPanelMediator* panel = OpenSkins();
    ASSERT_NE(panel, nullptr);
    // The button is looked up by its path and then compared with the row's own button, so moving
    // it in the template without changing the path is caught here.
    engine::Transform* button = panel->transform()->Find(SkinPanelMediator::kFirstLevelUpButtonPath);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject()->GetComponent<engine::Button>(), panel->AttributeRow(AttributeType::SensitivityAttribute)->BtnLevelUp.Get());

    // The centre the whole-game script taps: (1005, 1590) on an upright 1080 x 1920 screen.
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    auto* pointer = events->GetComponent<engine::PointerInputModule>();
    ASSERT_NE(pointer, nullptr);
    // Down and up at the same point, a frame apart, make one tap. It goes through the event system
    // instead of calling the button, so it also fails when another element covers that place.
    pointer->ProcessPointer(0, {1005, 1590}, engine::PointerPhase::Down);
    Frames(1);
    pointer->ProcessPointer(0, {1005, 1590}, engine::PointerPhase::Up);
    Frames(1);
    EXPECT_EQ(ArchiveKit::GetRoleAttributeLv(AttributeType::SensitivityAttribute, 1001), 1);
    EXPECT_EQ(ArchiveKit::Coin(), 150);
}

}  // namespace
}  // namespace paneltest
