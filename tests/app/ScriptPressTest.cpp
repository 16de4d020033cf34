/*
 * Builds a small menu in code and drives it with script text in the same process, without a window
 * or scene files. A script's press reaches a button, the button's listener raises a count in the
 * engine's store, and the script's own expect lines read that count back. Failures come out of the
 * script run as a ScriptError, whose full text is compared.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptLoader.hpp"
#include "app/automation/ScriptProgram.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/core/Engine.hpp"
#include "platform/store/KeyValueStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace snoozle {
namespace {

// A canvas with two buttons away from the centre: "PlayButton" labelled "Play", which counts
// its clicks in the store, and "Locked", which is not interactable.
void menu(Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto button = [&](const std::string& name, Vec2 at) -> Button& {
        GameObject& go = s.createObject(name, &canvas.transform());
        // Placed from the canvas centre, PlayButton at (100, -300) with a size of 120x60 spans x
        // 40 to 160 and y -330 to -270, so a tap on the centre misses it.
        go.addComponent<RectTransform>().set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at,
                                             {120, 60});
        go.addComponent<Image>();
        return go.addComponent<Button>();
    };
    Button& play = button("PlayButton", {100, -300});
    // The text sits on a child object, so "press Play" has to find the button through its label,
    // as no object has that name.
    GameObject& label = s.createObject("Label", &play.transform());
    label.addComponent<RectTransform>();
    label.addComponent<Text>().setText("Play");
    play.onClick().addListener([] {
        KeyValueStore& store = Engine::current().store();
        store.setInt("Clicks", store.getInt("Clicks") + 1);
    });
    button("Locked", {-100, 300}).setInteractable(false);
}

void runLines(ScriptRun& run, const std::string& text) {
    ScriptProgram::prepare(ScriptLoader::loadText(text, "t.txt", ".")).run(run);
}

TEST(ScriptPressTest, PressTapsButtonsFoundByNameOrLabel) {
    Engine engine;
    engine.loadScene(menu);
    std::ostringstream out;
    ScriptRun run(engine, 1.0 / 60, out);
    run.frame();
    runLines(run, "press PlayButton\nexpect pref Clicks 1\npress Play\nexpect pref Clicks 2\n");
    try {
        runLines(run, "press Locked\n");
        FAIL() << "a button that is not interactable was pressed";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "t.txt:1: press Locked: no pressable button is called or labelled 'Locked'");
    }
    // Still 2: the refused press did not land on the other button.
    EXPECT_EQ(engine.store().getInt("Clicks"), 2);
}

}  // namespace
}  // namespace snoozle
