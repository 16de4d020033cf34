#pragma once
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/UiBinding.hpp"

namespace snoozle {

/// A UI control's event (a click, a submitted text). It keeps two lists apart: scene bindings,
/// which come from the scene file and are copied with the object, and code listeners, which
/// code adds and removes by id. Clearing the code listeners leaves the scene bindings alone.
/// Invoking calls the scene bindings first, then the code listeners, each in the order added,
/// from a snapshot; an error in one listener is logged and the next one still runs.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    /// Adds a code listener; returns its id for removeListener.
    int addListener(Listener fn) {
        listeners_.emplace_back(next_, std::move(fn));
        return next_++;
    }
    /// Removes one code listener by id (unknown ids are ignored).
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    /// Removes every code listener; scene bindings stay.
    void removeAllListeners() { listeners_.clear(); }
    /// Number of code listeners.
    size_t listenerCount() const { return listeners_.size(); }
    /// The scene bindings (filled by scene loading, editable by code).
    std::vector<UiBinding>& bindings() { return bindings_; }
    const std::vector<UiBinding>& bindings() const { return bindings_; }

    /// Calls every scene binding, then every code listener; owner names the log lines.
    void invoke(Component& owner, Args... args) const {
        const MethodArg value = toArg(args...);
        const auto bindings = bindings_;
        for (const UiBinding& b : bindings)
            Scene::guarded(owner, "UI binding", [&] { b.call(owner.scene(), value); });
        const auto listeners = listeners_;
        for (const auto& l : listeners)
            Scene::guarded(owner, "UI listener", [&] { l.second(args...); });
    }

  private:
    static MethodArg toArg() { return {}; }
    template <class A>
    static MethodArg toArg(const A& a) {
        if constexpr (std::is_constructible_v<MethodArg, A>)
            return MethodArg(a);
        else
            return {};
    }

    std::vector<std::pair<int, Listener>> listeners_;
    std::vector<UiBinding> bindings_;
    int next_ = 1;
};

/// Scene data of a UI event is its bindings; code listeners are never saved or copied.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static void copy(UiEvent<Args...>& dst, const UiEvent<Args...>& src, const HandleRemap&) {
        dst.bindings() = src.bindings();
    }
    static bool read(UiEvent<Args...>& dst, const nlohmann::json& j, FieldContext&) {
        try {
            dst.bindings() = j.get<std::vector<UiBinding>>();
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
    static nlohmann::json write(const UiEvent<Args...>& src, const FieldContext&) {
        return nlohmann::json(src.bindings());
    }
};

}  // namespace snoozle
