#pragma once
// One listener may hear of changes to what is drawn from a transform and below it (the canvases do):
// a change to the local values of a transform it watches, and, of any transform, a new parent, a new
// sibling place, a child leaving, and its object's activity or components coming, going, enabled or
// disabled. A watched transform is forgotten when its object goes.
namespace engine {

class Transform;

namespace transformwatch {

using Listener = void (*)(const Transform& changed);
void SetListener(Listener listener);
// From now on changes to the local values of `t` are told too.
void Watch(const Transform& t);
void Forget(const Transform& t);
// Tells the listener of a change at `t`.
void Notify(const Transform& t);

}  // namespace transformwatch
}  // namespace engine
