/*
 * Checks how records, plain structs used as component fields, are read from scene JSON, written
 * back and copied. A table-driven test loads a one-object scene for each row and compares either
 * the dumped field or the single problem reported. A second test calls the record codec directly,
 * without a scene, to see what one refused member does to the rest. The last one builds objects in
 * code and copies them, to follow the references held inside records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/RecordCodec.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene/SceneDump.hpp"
#include "platform/scene/SceneLoader.hpp"

namespace snoozle::test {

// RecordProbe::describe hands over the names without values, so only their order ties them to
// these numbers. Reordering one side alone would make "Fast" read as the wrong pace.
enum class Pace { Slow = 0, Fast = 1 };

/// A record of every kind of member a scene record holds.
struct Beat {
    // A record keeps these initial values for members its JSON leaves out, so kDefaultBeat has to
    // change along with them.
    float delay = 1.5f;
    std::string line = "hello";
    Pace pace = Pace::Slow;
    Ref<GameObject> speaker;
    std::vector<Ref<GameObject>> points;
    AssetRef voice{AssetKind::AudioClip};

    static constexpr const char* kRecordName = "Beat";
    // Pairs each JSON key with its member; a key not paired here is reported as unknown, as
    // 'dealy' is in the table. Dumps come out in another order, because the JSON library sorts
    // object keys by name: points is written before speaker.
    static constexpr auto recordFields() {
        return std::tuple{
            recordField("delay", &Beat::delay),   recordField("line", &Beat::line),
            recordField("pace", &Beat::pace),     recordField("speaker", &Beat::speaker),
            recordField("points", &Beat::points), recordField("voice", &Beat::voice)};
    }
};

/// One record and a list of them.
class RecordProbe : public Component {
    SNOOZLE_COMPONENT(RecordProbe, Component)
  public:
    Beat one;
    std::vector<Beat> beats;
    // One field holds a record directly and the other a list of them, so problem paths take both
    // shapes, such as one/speaker and beats/1/voice.
    static void describe(TypeBuilder<RecordProbe>& b) {
        b.enumNames<Pace>({"Slow", "Fast"})
            .field("one", &RecordProbe::one)
            .field("beats", &RecordProbe::beats);
    }
};
SNOOZLE_REGISTER(RecordProbe);

namespace {

const char* const kDefaultBeat =
    R"({"delay":1.5,"line":"hello","pace":"Slow","points":[],"speaker":null,"voice":null})";

struct Case {
    const char* field;
    const char* value;    ///< JSON text of the value
    const char* problem;  ///< "" when the value reads cleanly, else part of the message
    const char* where;    ///< JSON path of the problem below the component, or what it writes
    bool warning = false;
};

// A delay of 2 comes back as 2.0 because the member is a float. Wrong types, enum names and keys
// are errors, while references and assets that cannot be resolved are warnings. "Probe" resolves
// because it is the one object the test puts in the scene.
const Case kCases[] = {
    {"one", "{}", "", kDefaultBeat},
    {"one", R"({"delay": 2, "pace": "Fast"})", "",
     R"({"delay":2.0,"line":"hello","pace":"Fast","points":[],"speaker":null,"voice":null})"},
    {"one", R"({"speaker": "Probe", "points": ["Probe", null]})", "",
     R"({"delay":1.5,"line":"hello","pace":"Slow","points":["Probe",null],"speaker":"Probe","voice":null})"},
    {"beats", R"([{}, {"line": "bye"}])", "",
     R"([{"delay":1.5,"line":"hello","pace":"Slow","points":[],"speaker":null,"voice":null},{"delay":1.5,"line":"bye","pace":"Slow","points":[],"speaker":null,"voice":null}])"},
    {"beats", R"([{}, {"dealy": 1}])", "unknown field 'dealy' on Beat", "beats/1/dealy"},
    {"beats", R"([{"delay": "soon"}])", "expected a number, got \"soon\"", "beats/0/delay"},
    {"beats", R"([{"pace": "Walk"}])", "expected one of Slow, Fast", "beats/0/pace"},
    {"beats", "[3]", "expected an object with the fields of Beat", "beats/0"},
    {"beats", R"({"delay": 1})", "expected an array", "beats"},
    {"one", R"({"points": ["Probe", true]})", "expected a reference", "one/points/1"},
    {"one", R"({"speaker": "Nobody"})", "Nobody", "one/speaker", true},
    {"beats", R"([{}, {"voice": "sprites/dot.png"}])", "is not a audio clip", "beats/1/voice",
     true},
    {"one", R"({"voice": "audio/none.wav"})", "missing asset", "one/voice", true},
};

TEST(RecordCodecTest, RecordsReadReportAtTheirPathAndWriteBack) {
    for (const Case& c : kCases) {
        // For the first row the component becomes {"type": "RecordProbe", "one": {}}. This fixed
        // nesting is also where the path prefix /objects/0/components/0/ below comes from.
        std::string text = R"({"objects": [{"name": "Probe", "components": [)";
        text.append(R"({"type": "RecordProbe", ")").append(c.field);
        text.append("\": ").append(c.value).append("}]}]}");
        // Each row gets its own scene and loader, so problems of one row cannot add to the count
        // of the next.
        Scene scene;
        SceneLoader loader(std::filesystem::path(SNOOZLE_TEST_DIR) / "scenes");
        const bool ok = loader.loadText(scene, text, "records.json");
        const std::string label = std::string(c.field) + " = " + c.value;
        if (*c.problem == '\0') {
            // The streamed text is evaluated only on failure, so front() is not called on the
            // empty error list of a good load.
            ASSERT_TRUE(ok) << label << ": " << loader.errors().front().text();
            EXPECT_TRUE(loader.warnings().empty()) << label;
            const auto* probe = scene.roots().front()->getComponent<RecordProbe>();
            EXPECT_EQ(SceneDump::field(*probe, c.field)->dump(), c.where) << label;
            continue;
        }
        const auto& problems = c.warning ? loader.warnings() : loader.errors();
        // Exactly one: a bad value must not set off follow-up reports. Fatal, because problems[0]
        // is read next.
        ASSERT_EQ(problems.size(), 1u) << label;
        EXPECT_EQ(problems[0].file, "records.json");
        EXPECT_EQ(problems[0].jsonPath, std::string("/objects/0/components/0/") + c.where)
            << label << ": " << problems[0].text();
        EXPECT_NE(problems[0].message.find(c.problem), std::string::npos)
            << label << ": " << problems[0].text();
    }
}

// Without a loader around it the path starts at the record itself, hence /delay. The bad member
// comes first, so line and pace only arrive if read carries on after refusing it.
TEST(RecordCodecTest, ABadMemberLeavesTheOthersRead) {
    FieldContext ctx;
    Beat beat;
    EXPECT_FALSE(FieldCodec<Beat>::read(
        beat, nlohmann::json::parse(R"({"delay": "x", "line": "still read", "pace": "Fast"})"),
        ctx));
    ASSERT_EQ(ctx.errors().size(), 1u);
    EXPECT_EQ(ctx.errors()[0].jsonPath, "/delay");
    EXPECT_EQ(beat.line, "still read");
    EXPECT_EQ(beat.pace, Pace::Fast);
    EXPECT_EQ(beat.delay, 1.5f) << "the refused member keeps its value";
}

// Mouth is a child of the copied root and Outside is a separate root. References to the first must
// move to the copy's own child, references to the second must stay, and points mixes both so that
// each element has to be decided separately.
TEST(RecordCodecTest, InstantiateRemapsReferencesInsideRecords) {
    Scene scene;
    GameObject& outside = scene.createObject("Outside");
    GameObject& root = scene.createObject("Actor");
    GameObject& mouth = scene.createObject("Mouth", &root.transform());
    auto& probe = root.addComponent<RecordProbe>();
    probe.one.speaker = &mouth;
    probe.beats.resize(2);
    probe.beats[1].speaker = &outside;
    probe.beats[1].points = {&mouth, &outside};
    probe.beats[1].line = "copied";

    GameObject& copy = scene.instantiate(root);
    const auto& copied = *copy.getComponent<RecordProbe>();
    // Mouth is the root's only child, so child 0 of the copy is its counterpart.
    GameObject* copyMouth = &copy.transform().child(0).gameObject();
    EXPECT_EQ(copied.one.speaker.get(), copyMouth);
    ASSERT_EQ(copied.beats.size(), 2u);
    EXPECT_EQ(copied.beats[1].line, "copied");
    EXPECT_EQ(copied.beats[1].speaker.get(), &outside);
    ASSERT_EQ(copied.beats[1].points.size(), 2u);
    EXPECT_EQ(copied.beats[1].points[0].get(), copyMouth);
    EXPECT_EQ(copied.beats[1].points[1].get(), &outside);
    EXPECT_EQ(probe.beats[1].points[0].get(), &mouth) << "the original keeps its references";
}

}  // namespace
}  // namespace snoozle::test
