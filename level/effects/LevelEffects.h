#pragma once
// The run's presentation services, held by the level manager: the pooled effects every part of the
// run plays, the flip-book clock of the shared coin materials, the fog fade between two sites, the
// site / run / space backgrounds and the character's lighting taken from the scene light. None of it
// is generation state: generation only triggers it (a site change starts a fade).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "core/jobs/JobQueue.h"
#include "core/pool/ObjectPool.h"
#include "core/enums/EffectTemplates.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Component;
class Light;
class Material;
class SceneObject;
class Texture;
class Transform;
}  // namespace engine

namespace Brivo {

class EffectPlayer;
class SiteTemplate;

class LevelEffects {
public:
    static constexpr float CoinMaterialAnimationElapsedReset = 1.075f;
    static constexpr int kEffectPoolCount = 35;

    // Which movement mode carries the player, as far as effect placement cares.
    enum class PlayerMode { Other, WallClimber, SuperFlyer };
    // What the level knows at the moment it plays an effect.
    struct PlayContext {
        bool startupFinished = false;  // errors are silent during start-up
        PlayerMode mode = PlayerMode::Other;
        float playerX = 0.0f;
    };

    // The character's lighting from the scene light.
    struct CharacterLighting {
        glm::vec4 direction{0.0f};  // the light's forward, w 0
        engine::Color color{0.0f};  // colour x intensity
        engine::Color ambient{0.0f};
    };

    // Fog: the colours fade from the first template to the second over one second.
    std::shared_ptr<SiteTemplate> SiteTemplateForFog;
    std::shared_ptr<SiteTemplate> NextSiteTemplateForFog;
    float SiteCustomColorEffect = 1.0f;

    // Backgrounds: the site's holder, the camera's run background (its first child draws it) and
    // the space background of the flight mode.
    engine::Ref<engine::Transform> siteBackground;
    float backgroundYPos = 0.0f;
    float backgroundZPos = 0.0f;
    engine::Ref<engine::SceneObject> runBackground;
    engine::Ref<engine::SceneObject> spaceBackground;
    // Key 1: the run background's own texture.
    std::unordered_map<std::int16_t, std::shared_ptr<engine::Texture>> SiteBackgroundTextures;

    // Coins.
    std::shared_ptr<engine::Material> CoinMaterial;
    std::shared_ptr<engine::Material> CoinMaterial10x;
    float CoinMaterialAnimationElapsed = 0.0f;
    int BillboardFlipbook_AnimationElapsedId = 0;

    // Effects: one pool per effect kind, under "effects". More at once than a pool holds come from
    // its overflow, which keeps what it made for the next time and is never counted as the pool's
    // own (a clearing shows as many bursts as the pool itself has).
    std::array<std::unique_ptr<Varnel::Base::ObjectPool>, kEffectPoolCount> EffectPools;
    engine::Ref<engine::SceneObject> goEffects;

    LevelEffects();
    ~LevelEffects();
    LevelEffects(const LevelEffects&) = delete;
    LevelEffects& operator=(const LevelEffects&) = delete;

    // The level's delayed creation: the "effects" parent under `parent`, the empty pool slots, the
    // run background's private material and its texture under key 1.
    void AwakeDelayed(engine::Transform* parent);

    // Per frame.
    void AdvanceCoinMaterials(float frameTime, bool startupFinished);
    void AdvanceFog(float frameTime);
    void BackgroundFollow(const engine::Transform* player);

    // Starts a fade to the template; false (nothing changed) for none or the template already
    // faded to. The caller then shows the template's background (CheckBackground).
    bool ChangeFogSiteTemplate(const std::shared_ptr<SiteTemplate>& siteTemplate);
    // Start-up: the first site shows at once, without a fade.
    void EndFogFade();
    // A site whose fog colour is its background shows the run background tinted with that colour
    // instead of the site's own background holder.
    void CheckBackground(bool fogColorIsBackgroundColor, engine::Color fogColor);
    void ChangeToSpaceBackground();
    // The site holder again; the caller then shows the current template's background.
    void ChangeToRunBackground();

    // A pooled effect, positioned and playing; none (logged once start-up finished) without a pool
    // or its template. Once the pool has none left, its overflow gives one.
    EffectPlayer* PlayEffect(EffectTemplates effectType, glm::vec3 pos, engine::Transform* followTarget,
                             engine::Component* laneObject, float duration, bool fixedPos, const PlayContext& context);
    // A fresh copy of the template, destroyed when it ends.
    EffectPlayer* PlayEffectUnpooled(EffectTemplates effectType, glm::vec3 pos, engine::Transform* followTarget,
                                     engine::Component* laneObject, float duration, const PlayContext& context);
    // Makes the pool when missing and queues the loading and filling of it on `queue`.
    std::shared_ptr<Varnel::JobQueue::JobBase> CreateEffectPool(EffectTemplates effectType, int capacity,
                                                                engine::Transform* parent, std::int16_t ensureCountAvailable,
                                                                Varnel::JobQueue& queue);

    static CharacterLighting LightingFrom(const engine::Light& light);

    // Instances the overflow of the effect kind has made (taken or parked).
    int OverflowMade(EffectTemplates effectType) const;

private:
    Varnel::Base::ObjectPool::ItemReference TakeFromOverflow(int index, const Varnel::Base::ObjectPool& pool);

    void PositionAndPlayEffect(EffectPlayer& effect, glm::vec3 pos, engine::Transform* followTarget,
                               engine::Component* laneObject, float duration, bool fixedPos, const PlayContext& context);

    std::array<std::unique_ptr<Varnel::Base::ObjectPool>, kEffectPoolCount> overflowPools_;
};

}  // namespace Brivo
