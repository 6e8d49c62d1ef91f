/*
 * Builds a block's lanes and terrain as a state machine that a job queue calls until it reports
 * Done. SetUp reduces the template's asset indexes to distinct load slots and starts the loads,
 * DefaultParts prepares a standard piece, LanePieces lays the lanes and Terrain the ground. The
 * states must run in this order, since the later ones read the slot lists and loaders filled by
 * SetUp. PieceCount tracks finished lane pieces, while Index counts slot-list entries during
 * LanePieces and terrain pieces during Terrain. A load that is not finished returns AsyncLoad
 * without advancing, so the same unit is tried again on the next call.
 */
#include "level/building/Block_BuildLanes.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/collections/ThreadKept.h"
#include "core/logging/Log.h"
#include "core/utils/LaneAsset.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/scene/SceneObject.h"
#include "level/LevelManager.h"
#include "level/context/RunContext.h"
#include "level/context/RunResources.h"
#include "level/building/BlockBuild.h"
#include "level/road/BlockPromise.h"
#include "level/road/RoadBlock.h"
#include "level/site/SiteTemplate.h"

namespace Brivo::JobQueueJobs {

namespace {

// Also the number of default entries at the front of lanePartIndexes, which is why LanePieces
// starts reading at this offset.
constexpr std::int32_t kLanes = 3;

bool Empty(std::int32_t assetIndex) { return (assetIndex & BlockGroupSO::kEmptyIndexBit) != 0; }

// Position of `value` in `list`, appended when new.
std::int8_t SlotOf(std::vector<std::int32_t>& list, std::int32_t value) {
    // Equal assets share one slot and so one load: with {0, 1, 2}, value 7 is appended and gives
    // 3, and a second 7 gives 3 again. Slots are int8, so a list must not grow past 128 entries;
    // negative slots mean "empty".
    const auto at = std::find(list.begin(), list.end(), value);
    if (at != list.end()) return static_cast<std::int8_t>(at - list.begin());
    list.push_back(value);
    return static_cast<std::int8_t>(list.size() - 1);
}

// The index lists of finished jobs, kept with their storage for the next block built anew.
using KeptIndexLists = Varnel::Collections::ThreadKept<std::vector<std::int8_t>, 8>;

// A list that already has storage is left as it is, contents included, so SetUp clears it again
// itself.
void TakeKeptList(std::vector<std::int8_t>& list) {
    if (list.capacity() > 0) return;
    if (std::optional<std::vector<std::int8_t>> kept = KeptIndexLists::Take()) {
        list = std::move(*kept);
        list.clear();
    }
}

// Lists that never got storage, as when the job ended before SetUp, are not worth a place among
// the kept ones.
void GiveKeptList(std::vector<std::int8_t>& list) {
    if (list.capacity() > 0) KeptIndexLists::Give(std::move(list));
}

// Returns a shared pointer, unlike BlockBuild::SiteTemplateOf, so the job keeps the site template
// alive while it uses the mirror table.
std::shared_ptr<const SiteTemplate> SiteOf(Enums::Site site) {
    const auto sites = RunContext::Current().Resources().SiteTemplates();
    const auto at = static_cast<std::size_t>(site);
    return at < sites.size() ? sites[at] : nullptr;
}

// A missing holder is skipped; SetUp relies on this for the terrain holder, which it passes
// unchecked.
void DestroyChildren(engine::Transform* holder) {
    if (!holder) return;
    const engine::ChildList children = holder->children();
    for (engine::Transform* c : children) engine::SceneObject::DestroyImmediate(c->gameObject());
}

// The copy is put at its parent's origin without rotation, but its scale is left alone. Null when
// instantiating fails.
engine::Transform* CopyOf(engine::Transform& original, engine::Transform* parent) {
    engine::SceneObject* o = engine::SceneObject::Instantiate(*original.gameObject(), parent);
    if (!o) return nullptr;
    o->transform()->setLocalPosition(glm::vec3(0.0f));
    o->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
    return o->transform();
}

}  // namespace

Block_BuildLanes::Block_BuildLanes(std::shared_ptr<Brivo::BlockPromise> blockPromise, bool editing)
    : MyBlockPromise(std::move(blockPromise)), forEditing(editing) {
    // Reads the member, because the parameter has been moved from by now. Without a template
    // MirrorSite stays null and Mirrored returns indexes unchanged.
    if (const auto* t = MyBlockPromise ? MyBlockPromise->Template.get() : nullptr) MirrorSite = SiteOf(t->Site);
}

Block_BuildLanes::~Block_BuildLanes() {
    GiveKeptList(lanePartIndexes);
    GiveKeptList(terrainIndexes);
    KeptLoaders<MultiTemplateLoader>::Give(multiLoadLaneParts);
    KeptLoaders<MultiTemplateLoader>::Give(multiLoadTerrain);
}

// Dereferences promise and template without a check; Update tests both before any step runs.
const std::vector<BlockGroupSO::LanePiece>& Block_BuildLanes::Pieces() const { return MyBlockPromise->Template->LanePieces; }

const std::vector<std::int32_t>& Block_BuildLanes::TerrainAssetIndexes() const { return MyBlockPromise->Template->TerrainAssetIndexes; }

// Swaps a lane part for its mirror counterpart when the block is flipped, that is, when
// LaneObjectPosMult is negative. With overrides {2, 1, 0}, index 0 becomes 2, while index 5 lies
// past the table and stays 5. Loads must be started and finished with the same mirrored index.
std::int32_t Block_BuildLanes::Mirrored(RoadBlock& block, std::int32_t assetIndex) const {
    if (block.LaneObjectPosMult >= 0 || assetIndex < 0 || !MirrorSite) return assetIndex;
    const auto& overrides = MirrorSite->LanePartMirrorOverrideIndexes;
    if (static_cast<std::size_t>(assetIndex) < overrides.size()) return overrides[static_cast<std::size_t>(assetIndex)];
    return assetIndex;
}

Varnel::JobQueue::UPDATE_STATUS Block_BuildLanes::Update(Varnel::JobQueue& jobQueue) {
    RoadBlock* block = MyBlockPromise ? MyBlockPromise->roadBlock.Get() : nullptr;
    if (!block || !MyBlockPromise->Template) {
        Varnel::Log::WriteError("Block_BuildLanes without a road block or template");
        return UPDATE_STATUS::Done;
    }
    if (block->Reused) {
        // Lanes and terrain stand as built; only the level's forced count is used up as a build would.
        if (BlockBuild::CombineMode(forEditing))
            if (LevelManager* level = LevelManager::Instance()) level->forceInstantiateLanePieces = 0;
        return UPDATE_STATUS::Done;
    }
    // RecursiveCount rises only for steps that registered, and is not reset here. Starting from 0,
    // the post-increment lets 20 such steps continue and the 21st returns to the queue.
    for (;;) {
        bool registered = false;
        const UPDATE_STATUS status = Step(*block, registered);
        // Registering is cheap, so a few registered units share one queue step.
        if (status != UPDATE_STATUS::CallAgain || !registered || jobQueue.RecursiveCount++ > BlockBuild::kMaxRecursion)
            return status;
    }
}

// The first two states never set `registered`, so Update hands control back after each of their
// steps.
Varnel::JobQueue::UPDATE_STATUS Block_BuildLanes::Step(RoadBlock& block, bool& registered) {
    switch (State) {
        case 0: return SetUp(block);
        case 1: return DefaultParts(block);
        case 2: return LanePieces(block, registered);
        default: return Terrain(block, registered);
    }
}

Varnel::JobQueue::UPDATE_STATUS Block_BuildLanes::SetUp(RoadBlock& block) {
    const BlockGroupSO::BlockTemplate& t = *MyBlockPromise->Template;
    combineOnly = BlockBuild::CombineMode(forEditing) ? 1 : 0;
    if (combineOnly) {
        // Made up front, so the request exists even if no part ends up registered.
        BlockBuild::CombineRequest(block);
        if (LevelManager* level = LevelManager::Instance()) {
            // Clamped to fit a byte: 300 becomes 255 and -2 becomes 0. The level's count is then
            // zeroed, so this block uses it up and the next one does not force pieces again.
            forceInstantiateCount = static_cast<std::uint8_t>(std::clamp(level->forceInstantiateLanePieces, 0, 255));
            level->forceInstantiateLanePieces = 0;
        }
    }
    const auto& pieces = Pieces();
    laneCount = kLanes;
    // A lane holder that already has children means a rebuild: the old lanes and terrain go first,
    // and counting restarts at piece 0.
    if (engine::Transform* lanes = block.LaneHolder.Get(); lanes && lanes->childCount() > 0) {
        DestroyChildren(lanes);
        DestroyChildren(block.TerrainHolder.Get());
        PieceCount = 0;
    }

    // Scratch of this step only, kept between builds.
    static thread_local std::vector<std::int32_t> distinct;
    static thread_local std::vector<std::int32_t> distinctTerrain;
    distinct.clear();
    distinctTerrain.clear();
    TakeKeptList(lanePartIndexes);
    TakeKeptList(terrainIndexes);
    lanePartIndexes.clear();
    lanePartIndexes.reserve(static_cast<std::size_t>(kLanes) * (pieces.size() + 1));
    // The first three entries are the default parts for lanes 0 to 2. They are pushed without
    // SlotOf, so slot k stays with lane k even if mirroring maps two of them to the same asset.
    for (std::int32_t k = 0; k < kLanes; ++k) {
        lanePartIndexes.push_back(static_cast<std::int8_t>(k));
        distinct.push_back(Mirrored(block, k));
    }
    for (const auto& piece : pieces)
        for (std::int32_t k = 0; k < kLanes; ++k) {
            // Piece p, lane k lands at entry 3 * (p + 1) + k, so piece 0, lane 2 is entry 5.
            // Missing and empty parts still take an entry, as -1, to keep this numbering intact.
            // Mirroring comes before the slot search, so slots stand for the assets really loaded.
            const auto& parts = piece.LaneParts;
            const std::int32_t a = static_cast<std::size_t>(k) < parts.size() ? parts[static_cast<std::size_t>(k)].AssetIndex
                                                                               : BlockGroupSO::kEmptyIndexBit;
            lanePartIndexes.push_back(Empty(a) ? std::int8_t{-1} : SlotOf(distinct, Mirrored(block, a)));
        }
    KeptLoaders<MultiTemplateLoader>::Take(multiLoadLaneParts, static_cast<std::int32_t>(distinct.size()));
    for (std::size_t j = 0; j < distinct.size(); ++j)
        multiLoadLaneParts->LoadLanePart(static_cast<std::int16_t>(j), static_cast<std::int16_t>(distinct[j]), t.Site);

    const auto& terrainAssetIndexes = TerrainAssetIndexes();
    terrainIndexes.clear();
    terrainIndexes.reserve(terrainAssetIndexes.size());
    // Terrain has its own slot numbering and loader, and its indexes are not mirrored.
    for (std::int32_t a : terrainAssetIndexes) terrainIndexes.push_back(Empty(a) ? std::int8_t{-1} : SlotOf(distinctTerrain, a));
    KeptLoaders<MultiTemplateLoader>::Take(multiLoadTerrain, static_cast<std::int32_t>(distinctTerrain.size()));
    for (std::size_t j = 0; j < distinctTerrain.size(); ++j)
        multiLoadTerrain->LoadTerrain(static_cast<std::int16_t>(j), static_cast<std::int16_t>(distinctTerrain[j]), t.Site);

    // BlockLength is counted in pieces, not in metres.
    PieceMaxCount = t.BlockLength;
    PieceDistance = glm::vec3(0.0f, 0.0f, BlockGroupSO::kPieceLength);
    State = 1;
    return UPDATE_STATUS::CallAgain;
}

Varnel::JobQueue::UPDATE_STATUS Block_BuildLanes::DefaultParts(RoadBlock& block) {
    const Enums::Site site = MyBlockPromise->Template->Site;
    if (State2 == 0) {
        for (std::int32_t k = 0; k < kLanes; ++k) {
            const auto j = static_cast<std::size_t>(lanePartIndexes[static_cast<std::size_t>(k)]);
            auto& request = multiLoadLaneParts->resourceRequests[j];
            // After a wait the loop starts over at lane 0; parts already finished are passed over
            // here.
            if (multiLoadLaneParts->templates[j] || !request) continue;
            if (!request->isDone()) return UPDATE_STATUS::AsyncLoad;
            multiLoadLaneParts->LoadDoneLanePart(static_cast<std::int16_t>(j), static_cast<std::int16_t>(Mirrored(block, k)), site);
            request.reset();
        }
    }
    // With combining on and no forced pieces, the standard piece would never be copied, so it is
    // not built.
    if (!(combineOnly && forceInstantiateCount == 0)) {
        engine::Transform* root = block.transform();
        if (State2 == 0) {
            if (!Piece.Get()) {
                Piece = BlockBuild::MakeEmpty("Piece", root);
                // Kept inactive as the pattern for new pieces; PutInPlace activates each one once
                // its parts are in.
                Piece->gameObject()->SetActive(false);
            }
            if (engine::Transform* old = DefaultPiece.Get()) {
                if (forEditing)
                    engine::SceneObject::DestroyImmediate(old->gameObject());
                else
                    engine::SceneObject::Destroy(old->gameObject());
            }
            DefaultPiece = CopyOf(*Piece, root);
            State2 = 1;
            Index2 = 0;
            return UPDATE_STATUS::CallAgain;
        }
        if (Index2 < kLanes) {
            // PieceCount is still 0 here and below any forced count, so the part is instantiated,
            // not registered. Height and z are 0 because PutInPlace moves the whole piece later.
            PlaceLanePart(block, Index2, DefaultPiece.Get(), DefaultLanes[Index2], 0, 0);
            if (++Index2 < kLanes) return UPDATE_STATUS::CallAgain;
        }
    }
    // Skips the three default entries, which belong to no piece of the template.
    Index = kLanes;
    State = 2;
    return UPDATE_STATUS::CallAgain;
}

// False covers empty entries, failed loads and instantiated parts alike, so Update goes on at once
// only after a real registration.
bool Block_BuildLanes::PlaceLanePart(RoadBlock& block, std::size_t entry, engine::Transform* parent, ::Enums::LANE lane,
                                     float m, float z) {
    if (entry >= lanePartIndexes.size() || lanePartIndexes[entry] < 0) return false;
    const auto& tmpl = multiLoadLaneParts->templates[static_cast<std::size_t>(lanePartIndexes[entry])];
    if (!tmpl) return false;
    const LaneAsset* asset = BlockBuild::LaneAssetOf(*tmpl);
    const glm::vec3 base = block.ModifyLaneobjectPosition(glm::vec3(LevelManager::GetLaneXPos(lane, 1), LevelManager::LayerHeight() * m, z));
    // Pieces below the forced count become objects: with a count of 2, pieces 0 and 1 are
    // instantiated and registering starts at piece 2. An asset marked CannotOptimizeInstantiate is
    // instantiated at any position.
    if (combineOnly && PieceCount >= forceInstantiateCount && (!asset || !asset->CannotOptimizeInstantiate)) {
        const engine::Transform* root = tmpl->root();
        bool accepted = false;
        if (!asset || asset->Renderers.empty()) {
            accepted = root && BlockBuild::RegisterMesh(block, *root, base, root->localRotation(), root->localScale());
        } else {
            // Each listed renderer keeps its offset from the template root. RegisterMesh stands
            // left of the ||, so it runs for every renderer even after one was accepted. A single
            // success counts for the whole part; with none, the code falls through to
            // instantiating.
            for (const auto& ref : asset->Renderers)
                if (const engine::Transform* r = ref.Get())
                    accepted = BlockBuild::RegisterMesh(block, *r, base + (r->position() - root->position()), r->rotation(),
                                                        r->lossyScale()) ||
                               accepted;
        }
        if (accepted) return true;
    }
    if (!parent) return false;
    engine::SceneObject* made = tmpl->Instantiate(parent);
    if (!made) return false;
    engine::Transform* t = made->transform();
    // Taking the parent's world rotation leaves the part unrotated relative to it, whatever the
    // template's root had.
    t->setRotation(parent->rotation());
    t->setLocalPosition(base);
    if (LaneAsset* placed = made->GetComponent<LaneAsset>(); placed && placed->LaneType == ::Enums::LaneType::Stunt) {
        // The list is created with the first stunt part, so a null stuntAreas means that none has
        // been placed.
        if (!block.stuntAreas) {
            block.stuntAreas = std::make_unique<std::vector<engine::Ref<LaneAsset>>>();
            block.stuntAreas->reserve(1);
        }
        block.stuntAreas->push_back(engine::Ref<LaneAsset>(placed));
        block.BuiltStuntAreas.push_back(engine::Ref<LaneAsset>(placed));
    }
    return false;
}

// Counts the piece even when there is no object to place, so the build still reaches its end. The
// position uses the count before it rises: with 6 m pieces, a PieceCount of 2 puts the piece at z
// = 12.
void Block_BuildLanes::PutInPlace(RoadBlock& block, engine::Transform* piece) {
    if (piece) {
        piece->SetParent(block.LaneHolder.Get(), false);
        piece->setLocalRotation(glm::quat(1, 0, 0, 0));
        piece->setLocalPosition(PieceDistance * static_cast<float>(PieceCount));
        piece->gameObject()->SetActive(true);
    }
    ++PieceCount;
}

Varnel::JobQueue::UPDATE_STATUS Block_BuildLanes::LanePieces(RoadBlock& block, bool& registered) {
    const Enums::Site site = MyBlockPromise->Template->Site;
    if (PieceCount >= PieceMaxCount) {
        Index = 0;
        State = 3;
        return UPDATE_STATUS::CallAgain;
    }
    const auto& pieces = Pieces();
    if (!pieces.empty()) {
        const auto entry = static_cast<std::size_t>(Index);
        if (entry >= lanePartIndexes.size()) {
            // The template has fewer pieces than its length: the rest stays empty.
            PieceCount = PieceMaxCount;
            return UPDATE_STATUS::CallAgain;
        }
        const std::int8_t j = lanePartIndexes[entry];
        if (j >= 0) {
            auto& request = multiLoadLaneParts->resourceRequests[static_cast<std::size_t>(j)];
            if (!multiLoadLaneParts->templates[static_cast<std::size_t>(j)] && request) {
                if (!request->isDone()) return UPDATE_STATUS::AsyncLoad;
                // Both indexes are in range here: SetUp gives a slot of 0 or more just to parts
                // that exist. The part's mirrored index is the asset its slot was requested with,
                // whichever entry of that slot comes first.
                const auto& part = pieces[static_cast<std::size_t>(lanePieceIndex)].LaneParts[static_cast<std::size_t>(lanePiecePartIndex)];
                multiLoadLaneParts->LoadDoneLanePart(j, static_cast<std::int16_t>(Mirrored(block, part.AssetIndex)), site);
                request.reset();
            }
        }
        // Decided once for the step, because PieceCount changes below and the answer must match
        // the parent chosen here.
        const bool instantiate = InstantiateMode();
        engine::Transform* parent = block.LaneHolder.Get();
        float z = BlockGroupSO::kPieceLength * static_cast<float>(PieceCount);
        if (instantiate) {
            // The three lanes of an instantiated piece share one AlteredPiece, created at its
            // first lane. Parts then sit at z = 0 inside it, while registered parts carry the
            // piece's full z from the block's start.
            if (!AlteredPiece.Get() && Piece.Get()) AlteredPiece = CopyOf(*Piece, block.transform());
            parent = AlteredPiece.Get();
            z = 0;
        }
        const auto& parts = pieces[static_cast<std::size_t>(lanePieceIndex)].LaneParts;
        const float m = static_cast<std::size_t>(lanePiecePartIndex) < parts.size()
                            ? parts[static_cast<std::size_t>(lanePiecePartIndex)].LayerMultiplier
                            : 0.0f;
        registered = PlaceLanePart(block, entry, parent, RoadBlock::GetLaneWithLaneIndex(kLanes, lanePiecePartIndex), m, z);
        ++Index;
        if (++lanePiecePartIndex >= kLanes) {
            lanePiecePartIndex = 0;
            ++lanePieceIndex;
            if (instantiate) {
                PutInPlace(block, AlteredPiece.Get());
                // Released once placed, so the next piece begins with a fresh copy instead of
                // adding parts to this one.
                AlteredPiece = {};
            } else {
                ++PieceCount;
            }
            // When the template runs out of pieces, the rest of the length stays empty: with
            // length 5 and 3 pieces, PieceCount jumps from 3 to 5.
            if (lanePieceIndex >= static_cast<std::int16_t>(pieces.size()) && PieceCount < PieceMaxCount) PieceCount = PieceMaxCount;
        }
    } else if (InstantiateMode()) {
        // A template without pieces repeats the standard piece, copied whole in one step.
        PutInPlace(block, DefaultPiece.Get() ? CopyOf(*DefaultPiece, block.transform()) : nullptr);
    } else {
        const float z = BlockGroupSO::kPieceLength * static_cast<float>(PieceCount);
        bool all = true;
        // The same standard piece, but with its three lanes registered in a single step. The call
        // stands left of &&, so a lane that fails does not keep the later ones from being placed;
        // `registered` needs all three.
        for (std::int32_t k = 0; k < kLanes; ++k)
            all = PlaceLanePart(block, static_cast<std::size_t>(k), block.LaneHolder.Get(), DefaultLanes[k], 0, z) && all;
        registered = all;
        ++PieceCount;
    }
    if (PieceCount >= PieceMaxCount) {
        Index = 0;
        State = 3;
    }
    return UPDATE_STATUS::CallAgain;
}

Varnel::JobQueue::UPDATE_STATUS Block_BuildLanes::Terrain(RoadBlock& block, bool& registered) {
    const Enums::Site site = MyBlockPromise->Template->Site;
    // Covers a block of length 0, which gets here without having laid a piece.
    if (Index >= PieceMaxCount) return UPDATE_STATUS::Done;
    const auto piece = static_cast<std::size_t>(Index);
    // Pieces past the end of the terrain list have no terrain and are simply counted.
    const std::int8_t slot = piece < terrainIndexes.size() ? terrainIndexes[piece] : std::int8_t{-1};
    if (slot >= 0) {
        const auto j = static_cast<std::size_t>(slot);
        auto& request = multiLoadTerrain->resourceRequests[j];
        if (!multiLoadTerrain->templates[j] && request) {
            if (!request->isDone()) return UPDATE_STATUS::AsyncLoad;
            multiLoadTerrain->LoadDoneTerrain(slot, static_cast<std::int16_t>(TerrainAssetIndexes()[piece]), site);
            request.reset();
        }
        // If the load gave no template, the piece is left without terrain and the job moves on.
        if (const auto& tmpl = multiLoadTerrain->templates[j]) {
            const glm::vec3 at = PieceDistance * static_cast<float>(Index);
            const LaneAsset* asset = BlockBuild::LaneAssetOf(*tmpl);
            const engine::Transform* root = tmpl->root();
            bool accepted = false;
            // Compares Index, not PieceCount, which has already reached its maximum by now. With a
            // forced count of 2, terrain pieces 0 and 1 become objects.
            if (combineOnly && Index >= forceInstantiateCount && root && (!asset || !asset->CannotOptimizeInstantiate)) {
                if (!asset || asset->Renderers.empty()) {
                    accepted = BlockBuild::RegisterMesh(block, *root, at, root->localRotation(), root->localScale());
                } else {
                    for (const auto& ref : asset->Renderers)
                        if (const engine::Transform* r = ref.Get())
                            accepted = BlockBuild::RegisterMesh(block, *r, at + (r->position() - root->position()), r->rotation(),
                                                                r->lossyScale()) ||
                                       accepted;
                }
                const engine::Transform* shadow = asset ? asset->Shadow.Get() : nullptr;
                // The shadow's first child is added as an extra mesh, and just when the terrain
                // itself was registered; an instantiated template is placed as a whole instead.
                // Its result is ignored, so a shadow that fails to register does not cause the
                // terrain to be instantiated as well.
                if (accepted && shadow && shadow->childCount() > 0) {
                    const engine::Transform* c = shadow->GetChild(0);
                    BlockBuild::RegisterMesh(block, *c, root->localScale() * (at + c->position() - root->position()),
                                             c->rotation() * glm::inverse(root->localRotation()), root->localScale());
                }
            }
            // Reached for forced pieces, for assets that must be objects and when no mesh could be
            // registered.
            if (!accepted) {
                if (engine::SceneObject* made = tmpl->Instantiate(block.TerrainHolder.Get())) {
                    made->transform()->setLocalPosition(at);
                    made->transform()->setLocalRotation(glm::quat(1, 0, 0, 0));
                }
            }
            registered = accepted;
        }
    }
    // Advances for empty pieces too, so the job ends after exactly PieceMaxCount terrain steps,
    // not counting waits for loads.
    ++Index;
    if (Index >= PieceMaxCount) return UPDATE_STATUS::Done;
    return UPDATE_STATUS::CallAgain;
}

}  // namespace Brivo::JobQueueJobs
