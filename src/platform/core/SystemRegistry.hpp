#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.hpp"

namespace snoozle {

/// Engine services that every Engine installs on construction, sorted by their order key (lower
/// first; ties keep registration order). Services register from their own .cpp, so the engine
/// needs no list of them.
class SystemRegistry {
  public:
    using Factory = std::function<std::unique_ptr<EngineSystem>()>;
    struct Entry {
        int order;
        Factory make;
    };
    /// Registers a service factory; returns true for use in static initialisers.
    static bool add(int order, Factory make);
    /// The registered factories in install order.
    static std::vector<Entry> sorted();
};

}  // namespace snoozle

/// Registers an EngineSystem subclass (default-constructible) with an install order key.
#define SNOOZLE_ENGINE_SYSTEM(Class, order)                                                     \
    [[maybe_unused]] static const bool kSnoozleSystem_##Class = ::snoozle::SystemRegistry::add( \
        order, [] { return std::unique_ptr<::snoozle::EngineSystem>(new Class()); })
