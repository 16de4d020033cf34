#pragma once
// A fixture component that writes every callback it receives into one shared list, so tests
// can compare whole call orders against a table.
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"

namespace snoozle::test {

/// The calls seen so far, as "name:callback".
inline std::vector<std::string>& calls() {
    static std::vector<std::string> list;
    return list;
}

class CallRecorder : public Component {
    SNOOZLE_COMPONENT(CallRecorder, Component)
  public:
    std::string label;
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }
    void onPhysicsStep() override { note("physics"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    /// Records one call under the label, or the object's name when there is none.
    void note(const std::string& what) {
        calls().push_back((label.empty() ? gameObject().name() : label) + ":" + what);
    }
};

/// Adds a recorder (labelled like its object).
inline CallRecorder& record(GameObject& go) {
    return go.addComponent<CallRecorder>();
}

/// The recorded calls that do not end in one of the given callbacks.
inline std::vector<std::string> callsWithout(const std::vector<std::string>& skip) {
    std::vector<std::string> out;
    for (const auto& c : calls()) {
        bool keep = true;
        for (const auto& s : skip)
            if (c.size() > s.size() && c.ends_with(":" + s)) keep = false;
        if (keep) out.push_back(c);
    }
    return out;
}

}  // namespace snoozle::test
