#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.hpp"
#include "platform/scene/AssetRef.hpp"
#include "platform/scene/SceneProblem.hpp"

namespace snoozle {

class GameObject;

/// What a reference field points at: an object, or a component of a class or a subclass.
struct RefTarget {
    bool object = false;
    std::type_index type = typeid(void);
    std::string_view typeName;
};

/// The objects that references written in one file can name: the file's roots (under the
/// names they have in the file; the first of equal names) and the ids the file gives.
struct RefScope {
    std::string file;
    std::unordered_map<std::string, GameObject*> roots;
    std::unordered_map<std::string, Object*> ids;
};

/// The state of reading scene data (the file and JSON path being read, the problems found,
/// references waiting for the whole scene, asset paths) and of writing it back (paths of
/// referenced objects). Field codecs report through it.
class FieldContext {
  public:
    /// Keeps one more step on the JSON path for as long as it lives.
    class PathStep {
      public:
        explicit PathStep(FieldContext& ctx) : ctx_(&ctx) {}
        ~PathStep() {
            if (ctx_) ctx_->path_.pop_back();
        }
        PathStep(PathStep&& o) noexcept : ctx_(std::exchange(o.ctx_, nullptr)) {}
        PathStep(const PathStep&) = delete;
        PathStep& operator=(const PathStep&) = delete;
        PathStep& operator=(PathStep&&) = delete;

      private:
        FieldContext* ctx_;
    };

    /// Switches to another file (a prefab) with its own scope until it is dropped.
    class FileSwitch {
      public:
        FileSwitch(FieldContext& ctx, std::string file, std::shared_ptr<RefScope> scope);
        ~FileSwitch();
        FileSwitch(const FileSwitch&) = delete;
        FileSwitch& operator=(const FileSwitch&) = delete;

      private:
        FieldContext& ctx_;
        std::string file_;
        std::vector<std::string> path_;
        std::shared_ptr<RefScope> scope_;
    };

    /// An asset path seen while reading, with where it was written.
    struct AssetUse {
        std::string file;
        std::string jsonPath;
        AssetRef asset;
    };

    FieldContext() = default;

    /// Steps into an object key.
    [[nodiscard]] PathStep at(std::string_view key);
    /// Steps into an array element.
    [[nodiscard]] PathStep at(size_t index);
    /// The current JSON pointer.
    std::string path() const;
    /// The file being read.
    const std::string& file() const { return file_; }
    /// The scope references are read in.
    const std::shared_ptr<RefScope>& scope() const { return scope_; }

    /// Records a problem that makes the data unusable, at the current path.
    void error(std::string message);
    /// Records a problem the data survives (a dangling reference, a missing asset).
    void warning(std::string message);
    /// Records a problem the data survives, at a given place.
    void addWarning(SceneProblem problem) { warnings_.push_back(std::move(problem)); }
    /// Records "expected <what>, got <value>" and returns false, for codecs.
    bool expected(std::string_view what, const nlohmann::json& got);
    /// Problems that stop a load.
    const std::vector<SceneProblem>& errors() const { return errors_; }
    /// Problems a load survives.
    const std::vector<SceneProblem>& warnings() const { return warnings_; }

    /// Queues a reference for when the whole scene is built; false when j is no reference.
    bool deferReference(const nlohmann::json& j, RefTarget target,
                        std::function<void(Handle)> assign);
    /// Marks the start of reading one field, so that the references it queues can be found.
    /// An override reads a field a second time: replacing drops what the first read queued.
    void beginField(Handle owner, const void* field, bool replacing);
    /// Resolves every queued reference, reporting those that name nothing.
    void resolveReferences();
    /// Records an asset path for checking once reading is done.
    void noteAsset(const AssetRef& asset);
    /// Asset paths seen so far.
    const std::vector<AssetUse>& assets() const { return assets_; }

    /// How a reference to h is written: a path, {"path", "component"}, or null.
    nlohmann::json referenceJson(Handle h) const;
    /// Short text of a JSON value for messages.
    static std::string show(const nlohmann::json& j);
    /// Escapes one JSON pointer step.
    static std::string escape(std::string_view key);

  private:
    struct Pending {
        nlohmann::json spec;
        std::string file;
        std::string jsonPath;
        std::shared_ptr<RefScope> scope;
        RefTarget target;
        std::function<void(Handle)> assign;
        Handle owner;
        const void* field = nullptr;
        bool live = true;
    };
    SceneProblem problemHere(std::string message) const;
    Object* resolve(const Pending& p, std::string& why) const;

    std::string file_;
    std::vector<std::string> path_;
    std::shared_ptr<RefScope> scope_;
    std::vector<SceneProblem> errors_;
    std::vector<SceneProblem> warnings_;
    std::vector<Pending> pending_;
    Handle currentOwner_;
    const void* currentField_ = nullptr;
    std::vector<AssetUse> assets_;
};

}  // namespace snoozle
