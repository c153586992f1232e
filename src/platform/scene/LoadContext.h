#pragma once
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace fz {

class GameObject;
struct TypeInfo;

// What reading a field needs from the scene loader: where we are (for messages), a way to bind
// references once every object exists, and the content folder's assets.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Records a problem at the current place: "file: Object/Path: Type.field: what".
  virtual void error(const std::string& what) = 0;
  // Binds an object id after the whole scene is built. `bind` returns false with a reason when
  // the object does not fit (it lacks the wanted component, say).
  using Binder = std::function<bool(GameObject& target, std::string& why)>;
  virtual void deferReference(const std::string& id, Binder bind) = 0;
  // kind is "art" or "sounds"; records an error and returns false if the file is not usable.
  virtual bool checkAsset(const std::string& kind, const std::string& file) = 0;
  // Reads content/<folder>/<name>.json (a particle preset, say: `what` names it in messages)
  // into `object`, a record of `type`, and runs the type's content checks. Problems in the file
  // are reported at the current place with the file named; false when there is no such file.
  virtual bool readContentRecord(const std::string& folder, const std::string& name,
                                 const std::string& what, const TypeInfo& type, void* object) {
    (void)type;
    (void)object;
    error("no content folder to read the " + what + " " + folder + "/" + name + ".json from");
    return false;
  }
  // The world's sane range where a value is read: the largest magnitude a place, an offset or a
  // size may have there, in the units it is written in. Every pair or triple of numbers is held
  // to it (see withinReach in ComponentRegistry.h).
  virtual float reach() const { return std::numeric_limits<float>::infinity(); }
  // Narrows the current place to an element or a nested field, for messages.
  virtual void pushField(const std::string& part) = 0;
  virtual void popField() = 0;
};

// Scope guard for LoadContext::pushField.
class FieldScope {
 public:
  FieldScope(LoadContext& ctx, const std::string& part) : ctx_(ctx) { ctx_.pushField(part); }
  ~FieldScope() { ctx_.popField(); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  LoadContext& ctx_;
};

}  // namespace fz
