#pragma once
#include <string>

#include "interaction/ObjectRef.h"
#include "platform/core/Handle.h"

namespace fz {
class GameObject;
class Image;
class ParticleSystem;
}  // namespace fz

namespace fizzy {

// The instant actions of chains, in the words of the step tables.
void show(ObjectRef object);  // active flag on
void hide(ObjectRef object);  // active flag off
// For an indicator that is also an item's `ind` (whose active flag the item rewrites every
// frame): hide its pictures (sprites and UI images) instead of the object.
void hidePicture(ObjectRef object);
// A used item leaves play: its trigger shapes off, the object hidden.
void putAway(ObjectRef item);
void playEffect(const fz::Handle<fz::ParticleSystem>& effect);
void stopEffect(const fz::Handle<fz::ParticleSystem>& effect);
// Set X's parent, X keeping its place in the world; nothing happens when either is missing.
void setParent(ObjectRef child, ObjectRef parent);
// The picture that a fill tween fills (a glue bead, lava): the object's UI image, or null.
fz::Image* imageOf(ObjectRef object);

// Arming the next step, the last link of a chain once the next item has slid in (sound "in"
// and a local move of x, a link of its own): show its indicator and enable the trigger shapes
// of the next item and, where needed, of the next target.
// (ChainPieces.h: slideInAndArm(m->GlueGun, 550, 1.0f, m->Indicator) writes both links.)
void arm(ObjectRef indicator, ObjectRef item, ObjectRef target = nullptr);

// The end of an experiment: play the fireworks, show the `next` button and play the end sound
// ("play"; the lemon battery's is "bulb"). The scene then waits for Next().
void theEnd(const fz::Handle<fz::ParticleSystem>& fireworks, ObjectRef next,
            const std::string& sound = "play");

}  // namespace fizzy
