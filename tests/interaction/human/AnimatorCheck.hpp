#pragma once
// A script condition the level tests share: `animator ROOT STATE`, the first animator below
// the root object ROOT plays STATE (the people's reactions).
#include <string>

#include "app/automation/ScriptConditions.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace snoozle::test {

/// Parses `animator ROOT STATE` into its check.
inline ScriptCheck animatorCheck(const ScriptArgs& a) {
    if (a.size() != 2) throw ScriptError("usage: animator ROOT STATE");
    const std::string root = a[0].text, want = a[1].text;
    return [=](ScriptRun& run) {
        GameObject* go = run.engine().scene().findObject(root);
        Animator* anim = go ? go->getComponentInChildren<Animator>(true) : nullptr;
        if (!anim) throw ScriptError("animator: no animator below " + root);
        return ScriptCheckResult{anim->currentState() == want, root + " in " + want,
                                 anim->currentState()};
    };
}

}  // namespace snoozle::test
