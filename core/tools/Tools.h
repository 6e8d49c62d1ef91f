#pragma once
// The runner side's static utility class, split by theme across Tools*.cpp: bit flags (ToolsFlags),
// clocks and duration texts (ToolsTime), text helpers (ToolsText), scene objects and UI
// (ToolsScene), random picks and the app's folders (ToolsRandom), geometry, cameras and canvases
// (ToolsGeometry).
// Clocks read the engine's wall clock, so tests and headless runs can fix them. Random picks draw
// from the engine's global generator unless a stream is passed in. The duration texts share one
// character buffer and, like everything that touches scene objects, are main-thread only; the
// other operations keep no state.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/SpriteInfo.h"

namespace engine {
class Camera;
class Canvas;
class Mesh;
class MT19937;
class RectTransform;
}  // namespace engine

namespace Varnel {

class Tools {
public:
    Tools() = delete;

    enum class TOOLSRESPONSE : std::int32_t { UNKNOWN = 0, SUCCESS = 1, FAILED = 2, DONE = 3 };

    // ---- bit flags (one bit per enumeration value) ----
    // 1 << (val mod 32), as a 32-bit pattern: index 31 gives the sign bit.
    static std::int32_t intToFlag(std::int32_t val);
    static std::int32_t flagSet(std::int32_t val, std::int32_t flag) { return val | flag; }
    static std::int32_t flagClear(std::int32_t val, std::int32_t flag) { return val & ~flag; }
    // Every bit of flag set in val (true for flag 0).
    static bool flagCheck(std::int32_t val, std::int32_t flag) { return (val & flag) == flag; }
    static bool flagContains(std::int32_t val, std::int32_t flag) { return (val & flag) != 0; }
    // Lets one integer index either of two lists: its own inverse, 0 <-> -1, 1 <-> -2.
    static std::int32_t IndexToNegativeInt(std::int32_t index) { return ~index; }
    // Shifts the tail down and drops the last element; an index outside the array changes nothing.
    template <class T>
    static void RemoveElementFromArrayIndex(std::int32_t indexToRemove, std::vector<T>& array);

    // ---- clocks ----
    // 100 ns ticks from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t TicksEpoch = 621355968000000000LL;

    // Local now as "HH:mm:ss.fff".
    static std::string timeString();
    // Whole seconds since 1970-01-01 UTC.
    static std::int32_t getSecondsSinceEpoch();
    // The local wall clock counted as if it were UTC (larger east of UTC).
    static std::int32_t getSecondsSinceEpochNow();
    // Today's local midnight, counted like getSecondsSinceEpochNow.
    static std::int32_t getSecondsSinceEpochFromOnlyFullDays();
    static std::chrono::sys_seconds SecondsSinceEpochToDateTime(std::int32_t secondsSinceEpoch);
    // UTC now in ticks.
    static std::int64_t getTicks();
    // Milliseconds since `ticks`; 2147483647 from 2^31 ms on; negative for a tick count ahead.
    static std::int32_t timeSince(std::int64_t ticks);
    // Also true when the clock went back (timeCurrent more than 1 ms before timeStart).
    static bool TimerPassed(float timeStart, float timeCurrent, float duration);

    // ---- duration texts (main thread: they share one buffer) ----
    // "62m 5s": minutes with the hours folded in, up to 999; whole days are not counted.
    static std::string returnTimeInMinutesSecondsFormat(std::int32_t seconds);
    // "1h 2m", "2m", "45s": hours (days folded in, up to 999), then minutes; seconds only alone.
    static std::string returnTimeInHoursMinutesSecondsFormat(std::int32_t seconds, bool extraSpaceToSeconds = false);
    // "1d 1h" from one whole day on, else the hours form.
    static std::string returnTimeInDaysHoursMinutesSecondsFormat(std::int32_t seconds);
    // "[-][d.]hh:mm:ss".
    static std::string returnTimeInHoursMinutesSecondsFormat_SeparatedByColons(std::int32_t seconds);

    // ---- text ----
    // Composite format: "{0}", "{1,5}", "{0:X}" with "{{" and "}}" for braces. The arguments are
    // texts, so format parts have no effect; a broken placeholder logs and returns the text as is.
    static std::string stringFormat(std::string_view text, std::span<const std::string> args);
    // A blank before every group of three digits from the right, and one at the end ("1 234 ").
    static std::string addNumberSpacing(const std::string& number);
    // Only digits, commas and points; commas become points ("4,99 EUR" -> "4.99").
    static std::string parsePrice(std::string_view stringToParse);
    // "512B", "1.5KB" ... "PB"; the number by DataUtils' float writer.
    static std::string bytesToHumanReadable(std::int64_t bytes, std::int32_t decimals);
    // "#RRGGBB" of the components times 255, truncated; alpha unused.
    static std::string returnColorHexValue(const engine::Color& textColor);
    static std::string changeStringColor(std::string_view s, const engine::Color& textColor);
    static std::string changeStringColor(std::string_view s, engine::Color32 textColor);
    // The index after the first "{" of a one-digit placeholder; -1 when there is none.
    static std::int32_t getArgumentIndexFromString(std::string_view s);
    // 1-based number of the first line containing stringToFind (case-sensitive), or -1. The
    // comparison argument is not consulted.
    static std::int32_t GetLineNumberContainingString(std::string_view text, std::string_view stringToFind,
                                                      std::int32_t comparison = 0);
    // "1.2.3" -> 1002003: parts weighed by 1000 from the right. Faulty parts are logged and count
    // as 999 (too big) or 0 (negative, not a number); true when no part was faulty.
    static bool generateApplicationVersionInt(std::string_view appVer, std::int32_t& ovi);
    // Look for the separator from the end, at positions 2 and above only.
    static std::string ParseFileName(std::string_view path);
    static std::string ParseFolderFromFilePath(std::string_view path);
    static std::string ParseFileExtension(std::string_view filename);
    // Pixel width in the default immediate-mode label style.
    static std::int32_t GUItextWidth(std::string_view s);
    // Never parses: there is no JSON dictionary reader on this side.
    static std::optional<std::map<std::string, std::string>> DeserializeDictionary(std::string_view json,
                                                                                   std::string& error);

    // ---- scene objects ----
    // Destroys obj (deferred); a plain Transform is refused with an error and its object destroyed.
    static void Destroy(engine::Object* obj);
    // "/A/B/C", "null" for none.
    static std::string getFullPath(const engine::Transform* tr);
    static std::string getFullPath(const engine::SceneObject* go);
    static void deactivateChildren(engine::SceneObject* go);
    static void deactivateChildren(engine::Transform* parent);
    // Detaches and destroys every child, from the last to the first.
    static void destroyChildren(engine::Transform* parent);
    // Keeps the first `amount` children.
    static void destroyChildrenExceptAmountFromStart(engine::Transform* parent, std::int32_t amount);
    // Keeps the last `amount` children.
    static void destroyChildrenExceptAmountFromEnd(engine::Transform* parent, std::int32_t amount);
    static void destroyChildrenImmediate(engine::Transform* parent);
    // Depth first: each child's subtree in order, then parent itself.
    static engine::Transform* findChildWithTag(engine::Transform* parent, std::string_view tag);
    // tr and at most maxDepth parents.
    template <class T>
    static T* FindComponentInParentHierarchy(engine::Transform* tr, std::int32_t maxDepth);
    // The (first) collider of each transform; how many were set.
    static std::int32_t setCollidersEnabled(std::span<engine::Transform* const> arr, bool enabled);
    template <class T>
    static bool allInstancesDestroyed(std::span<const engine::Ref<T>> list);

    // ---- UI ----
    // Shared results of GraphicsRaycast; the caller reads and empties it.
    static std::vector<engine::RaycastResult> GraphicsRaycast_list;
    // Ray-casts every UI graphic at inputPos through the current event system; without one the list
    // keeps its contents. cam is not consulted.
    static void GraphicsRaycast(const engine::Camera* cam, glm::vec2 inputPos);
    // A badge from the built-in resources, placed on a 3 x 3 grid of parent (0 upper left .. 8
    // lower right); none, logged, when the template is missing.
    static engine::SceneObject* addNotificationObject(const std::string& templatePath, engine::RectTransform* parent,
                                                      std::int32_t anchor = 8, const engine::SpriteInfo* sprite = nullptr,
                                                      glm::vec3 size = glm::vec3(1.0f));
    static void setScrollRectSizeHorizontal(engine::RectTransform* gridGroupRect, engine::RectTransform* scrollRectRect,
                                            std::int32_t itemCount);
    static void setScrollRectSizeVertical(engine::RectTransform* gridGroupRect, engine::RectTransform* scrollRectRect,
                                          std::int32_t itemCount);
    static void setScrollRectPositionAndSize(engine::RectTransform* itemsHolder, engine::RectTransform* scrollRect,
                                             std::int32_t posIndex, std::int32_t maxCount);
    // Each child in turn goes to the last or the first place, with equal chance.
    static void RandomizeGridLayoutOrder(engine::Transform* layout);

    // ---- random picks ----
    static bool randBool();
    static glm::vec3 returnRandomFloatinPointBasedDirection(glm::vec3 deviationVector);
    // One of the six axis directions.
    static glm::vec3 returnRandomDir();
    static glm::vec3 returnRandomZXDir();
    // Weighted pick; a zero weight is never chosen; -1 for no weights.
    static std::int32_t doRandomSelect(std::span<const float> probabilities);
    static std::int32_t doRandomSelect(std::span<const float> probabilities, engine::MT19937& mTRandom);
    static std::string GetRandomName();

    // ---- app folders ----
    // The app's persistent data folder (the engine's: --data-dir or the desktop default).
    static std::string getPersistentDataPath();

    // ---- shared vectors ----
    static inline const glm::vec3 ZeroVector3{0.0f, 0.0f, 0.0f};
    static inline const glm::vec3 UpVector3{0.0f, 1.0f, 0.0f};
    static inline const glm::vec3 DownVector3{0.0f, -1.0f, 0.0f};
    static inline const glm::vec3 ForwardVector3{0.0f, 0.0f, 1.0f};
    static inline const glm::vec3 BackVector3{0.0f, 0.0f, -1.0f};
    static inline const glm::vec3 RightVector3{1.0f, 0.0f, 0.0f};
    static inline const glm::vec3 LeftVector3{-1.0f, 0.0f, 0.0f};
    static inline const glm::vec3 OneVector3{1.0f, 1.0f, 1.0f};
    static inline const glm::vec2 ZeroVector2{0.0f, 0.0f};
    static inline const glm::vec2 UpVector2{0.0f, 1.0f};
    static inline const glm::vec2 DownVector2{0.0f, -1.0f};
    static inline const glm::vec2 RightVector2{1.0f, 0.0f};
    static inline const glm::vec2 LeftVector2{-1.0f, 0.0f};
    static inline const glm::vec2 OneVector2{1.0f, 1.0f};

    // ---- geometry (degrees unless said) ----
    // 180 / pi with pi taken in single precision.
    static double RadianToDegree(double angle) { return angle * 57.29577791868205; }
    static double DegreeToRadian(double angle) { return angle * 3.1415927410125732 / 180.0; }
    // (mean x, 0, mean z).
    static glm::vec3 findCentroid(std::span<const glm::vec3> points);
    // Around the centroid in the x-z plane, from +z through +x; not stable.
    static void SortVerticiesCounterClockWise(std::vector<glm::vec3>& points);
    // Each point changes at most one component (x first, then y, then z). Needs a point.
    static glm::vec3 GetMinOrMaxBoundsForVector3Axels(bool minBounds, std::span<const glm::vec3> points);
    static glm::vec3 getDirection(const engine::Transform& source, const engine::Transform& target);
    static glm::vec3 getDirection(glm::vec3 source, glm::vec3 target);
    // Straight down from pos; on a hit pos becomes the hit point.
    static bool raycastDown(glm::vec3& pos, float rayLen, engine::LayerMask layerMask);
    // Where to aim a shot of shotSpeed to meet a target moving in a straight line.
    static glm::vec3 FirstOrderIntercept(glm::vec3 shooterPosition, glm::vec3 shooterVelocity, float shotSpeed,
                                         glm::vec3 targetPosition, glm::vec3 targetVelocity);
    static float FirstOrderInterceptTime(float shotSpeed, glm::vec3 targetRelativePosition,
                                         glm::vec3 targetRelativeVelocity);
    // Appends, in list order, the objects whose offset from startPos in the x-z plane lies within
    // coneAngle / 2 degrees of dir and closer than maxDist. Info is a component with a `myTransform`
    // handle (ObjectGlobalInfo); objects whose transform is gone are passed over.
    template <class Info>
    static void getEnemiesInCone(std::span<Info* const> enemiesList, glm::vec3 startPos, glm::vec3 dir, float coneAngle,
                                 float maxDist, std::vector<Info*>& listEnemies);
    // The angle between two vectors in degrees; 0 when either is (nearly) zero.
    static float AngleBetween(glm::vec3 a, glm::vec3 b);
    // World size of the viewport at depth zOffset, measured between viewport corners.
    static glm::vec2 cameraViewportSize_slow(const engine::Camera& c, float zOffset);
    static glm::vec2 cameraViewportSize(float fow, float aspect, float zOffset);
    static glm::vec3 cameraViewportSizeAtGroundLevelOrtho(glm::vec3 camPos, float groundY, float orthoSize,
                                                          float camAspect, float camRotX, float& height, float& width);
    static glm::vec3 cameraViewportSizeAtGroundLevel(glm::vec3 camPos, float groundY, float camFoW, float camAspect,
                                                     float camRotX, float& height, float& widthFar, float& widthNear);
    static glm::vec2 spriteViewportSize(glm::vec2 size, glm::vec3 lossyScale, glm::vec2 viewportSize);
    static glm::vec2 ViewportPosToCanvasAnchoredPos(const engine::Canvas& canvas, glm::vec2 viewportPos);
    static glm::vec2 WorldToCanvasPosition(const engine::Canvas& canvas, const engine::RectTransform& canvasRect,
                                           const engine::Camera& camera, glm::vec3 position);
    static glm::vec3 canvasObjectToCamera(const engine::Transform& sourceCanvasObject,
                                          const engine::RectTransform& sourceCanvasRect,
                                          const engine::Camera& targetCam, float zOffset);
    static glm::vec3 CanvasWorldPosToViewportPoint(glm::vec3 worldPos, const engine::RectTransform& sourceCanvasRect);
    // Over the mesh's vertices in world space; -infinity (or (+inf, -inf)) without vertices.
    static float GetWorldSpaceSizeX(const engine::Mesh& mesh, const engine::Transform& meshTransform);
    static float GetWorldSpaceSizeZ(const engine::Mesh& mesh, const engine::Transform& meshTransform);
    static glm::vec2 GetWorldBoundsX(const engine::Mesh& mesh, const engine::Transform& meshTransform);
    static glm::vec2 GetWorldBoundsZ(const engine::Mesh& mesh, const engine::Transform& meshTransform);

private:
    friend class ToolsTestAccess;
    // The duration texts write here and copy the used prefix out.
    static char _cacheArr[25];
};

template <class T>
void Tools::RemoveElementFromArrayIndex(std::int32_t indexToRemove, std::vector<T>& array) {
    if (indexToRemove < 0 || static_cast<std::size_t>(indexToRemove) >= array.size()) return;
    for (std::size_t i = static_cast<std::size_t>(indexToRemove); i + 1 < array.size(); ++i)
        array[i] = std::move(array[i + 1]);
    array.pop_back();
}

template <class T>
T* Tools::FindComponentInParentHierarchy(engine::Transform* tr, std::int32_t maxDepth) {
    for (std::int32_t depth = 0; tr && depth <= maxDepth; ++depth, tr = tr->parent())
        if (T* found = tr->gameObject()->GetComponent<T>()) return found;
    return nullptr;
}

template <class Info>
void Tools::getEnemiesInCone(std::span<Info* const> enemiesList, glm::vec3 startPos, glm::vec3 dir, float coneAngle,
                             float maxDist, std::vector<Info*>& listEnemies) {
    const glm::vec3 flatDir(dir.x, 0.0f, dir.z);
    for (Info* enemy : enemiesList) {
        const engine::Transform* t = enemy ? enemy->myTransform.Get() : nullptr;
        if (!t) continue;
        const glm::vec3 offset = t->position() - startPos;
        const glm::vec3 flatOffset(offset.x, 0.0f, offset.z);
        if (AngleBetween(flatOffset, flatDir) < coneAngle / 2.0f && glm::length(flatOffset) < maxDist)
            listEnemies.push_back(enemy);
    }
}

template <class T>
bool Tools::allInstancesDestroyed(std::span<const engine::Ref<T>> list) {
    for (const engine::Ref<T>& ref : list)
        if (ref) return false;
    return true;
}

}  // namespace Varnel
