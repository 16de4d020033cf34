// Every reader of data files against what a broken build, a stray path or a crafted file can
// hand it: things that are not files, and JSON nested far deeper than any real asset.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

#include "app/SnoozleProcess.hpp"
#include "app/TapGame.hpp"
#include "app/automation/ScriptError.hpp"
#include "app/automation/ScriptLoader.hpp"
#include "app/automation/ScriptProgram.hpp"
#include "app/automation/ScriptRun.hpp"
#include "platform/anim/AnimationAssets.hpp"
#include "platform/audio/OggFile.hpp"
#include "platform/audio/WavFile.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/gl/FontAtlas.hpp"
#include "platform/gl/Picture.hpp"
#include "platform/gl/ShaderProgram.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/scene/BuildList.hpp"
#include "platform/scene/FieldContext.hpp"
#include "platform/scene/SceneLoader.hpp"
#include "platform/services/RemoteConfig.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

std::string problems(const std::vector<SceneProblem>& list) {
    std::string all;
    for (const SceneProblem& p : list)
        all += p.text() + "\n";
    return all;
}

using ReadMessage = std::function<std::string(const fs::path& folder, const std::string& file)>;

// A reader that throws: the message it gives for a file, "" when it read it.
ReadMessage throwing(std::function<void(const fs::path& folder, const std::string& file)> read) {
    return [read](const fs::path& folder, const std::string& file) {
        try {
            read(folder, file);
            return std::string();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    };
}

// A reader of one kind of file: the file's name in the folder, and how it is read.
struct Reader {
    std::string name;
    std::string file;
    ReadMessage read;
};

void PrintTo(const Reader& r, std::ostream* os) {
    *os << r.name;
}

RenderAssets assetsAt(const fs::path& folder) {
    RenderAssets assets;
    assets.setRoot(folder);
    return assets;
}

const Reader kScene{"Scene", "bad.json", [](const fs::path& folder, const std::string& file) {
                        Scene scene;
                        SceneLoader loader(folder);
                        loader.loadFile(scene, file);
                        return problems(loader.errors());
                    }};
const Reader kPrefab{"Prefab", "bad.json", [](const fs::path& folder, const std::string& file) {
                         Scene scene;
                         SceneLoader loader(folder);
                         loader.loadText(scene, R"({"objects": [{"prefab": ")" + file + "\"}]}",
                                         "host.json");
                         return problems(loader.errors());
                     }};
const Reader kBuildList{"BuildList", "build.json", [](const fs::path& folder, const std::string&) {
                            FieldContext ctx;
                            BuildList::read(folder, ctx);
                            return problems(ctx.errors());
                        }};
const Reader kRemoteConfig{"RemoteConfig", "remote.json", throwing([](auto& folder, auto& file) {
                               RemoteConfig::fromFile(folder / file);
                           })};
const Reader kInclude{"ScriptInclude", "part.txt", throwing([](auto& folder, auto& file) {
                          ScriptLoader::loadText("include " + file, "main.txt", folder);
                      })};
const Reader kClip{"AnimationClip", "clip.json", throwing([](auto& folder, auto& file) {
                       AnimationAssets::clip(folder / file);
                   })};
const Reader kController{
    "AnimatorController", "controller.json",
    throwing([](auto& folder, auto& file) { AnimationAssets::controller(folder / file, folder); })};
const Reader kMaterial{"Material", "bad.json",
                       throwing([](auto& folder, auto& file) { assetsAt(folder).material(file); })};
const Reader kPartModel{"PartModel", "model.json",
                        throwing([](auto& folder, auto& file) { assetsAt(folder).mesh(file); })};
const Reader kRenderTexture{"RenderTexture", "target.json", throwing([](auto& folder, auto& file) {
                                assetsAt(folder).renderTexture(file);
                            })};
const Reader kObjMesh{"ObjMesh", "bad.obj",
                      throwing([](auto& folder, auto& file) { assetsAt(folder).mesh(file); })};
// Shader files are read whole before any GL call, so no context is needed to refuse them.
const Reader kShader{"Shader", "bad.vert", throwing([](auto& folder, auto&) {
                         ShaderProgram::fromFiles(folder / "bad");
                     })};
const Reader kFont{"Font", "bad.ttf",
                   throwing([](auto& folder, auto& file) { FontAtlas font(folder / file); })};
const Reader kPicture{"Picture", "bad.png",
                      throwing([](auto& folder, auto& file) { Picture::readPng(folder / file); })};
const Reader kWav{"Wav", "bad.wav",
                  throwing([](auto& folder, auto& file) { WavFile::read(folder / file); })};
const Reader kOgg{"Ogg", "bad.ogg",
                  throwing([](auto& folder, auto& file) { OggFile::read(folder / file); })};

// Something in a file's place, and what a reader must say of it.
struct NotAFile {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string reason;
};

void PrintTo(const NotAFile& n, std::ostream* os) {
    *os << n.name;
}

const NotAFile kNotFiles[] = {
    {"Folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
    {"Pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "it is a pipe"},
    // A device without end: read as a file, it fills memory until the program is killed.
    {"Device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "it is a device"},
    {"DanglingLink", [](const fs::path& p) { fs::create_symlink(p.string() + ".gone", p); },
     "it is a link to nothing"},
};

class NotAFileRead : public ::testing::TestWithParam<std::tuple<Reader, NotAFile>> {};

// Refused before it is opened (so a pipe never blocks the game), with the file's name.
TEST_P(NotAFileRead, IsRefusedNamingTheFileAndWhy) {
    const auto& [reader, thing] = GetParam();
    const fs::path folder = test::freshFolder("not-a-file-" + reader.name + "-" + thing.name);
    thing.make(folder / reader.file);
    const std::string message = reader.read(folder, reader.file);
    EXPECT_NE(message.find(reader.file), std::string::npos) << message;
    EXPECT_NE(message.find(thing.reason), std::string::npos) << message;
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, NotAFileRead,
    ::testing::Combine(::testing::Values(kScene, kPrefab, kBuildList, kRemoteConfig, kInclude,
                                         kClip, kController, kMaterial, kPartModel, kRenderTexture,
                                         kObjMesh, kShader, kFont, kPicture, kWav, kOgg),
                       ::testing::ValuesIn(kNotFiles)),
    [](const auto& info) {
        return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
    });

// JSON far deeper than the parsers accept: before the cap, writing such a value into a message
// or copying it overflowed the stack.
std::string deepArray(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

class DeepJsonRead : public ::testing::TestWithParam<Reader> {};

TEST_P(DeepJsonRead, IsRefusedNamingTheFileAndThePlace) {
    const Reader& reader = GetParam();
    const fs::path folder = test::freshFolder("deep-json-" + reader.name);
    std::ofstream(folder / reader.file) << "\n  " << deepArray(100'000);
    const std::string message = reader.read(folder, reader.file);
    EXPECT_NE(message.find(reader.file), std::string::npos) << message.substr(0, 300);
    EXPECT_NE(message.find("JSON nested deeper than 256 levels at line 2, column 259"),
              std::string::npos)
        << message.substr(0, 300);
    EXPECT_LT(message.size(), 400u);
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Readers, DeepJsonRead,
                         ::testing::Values(kScene, kPrefab, kBuildList, kRemoteConfig, kClip,
                                           kController, kMaterial, kPartModel, kRenderTexture),
                         [](const auto& info) { return info.param.name; });

// Nesting up to the cap is data like any other: each reader gets past the parser to its own
// complaint about the shape.
TEST_P(DeepJsonRead, NestingUpToTheCapIsRead) {
    const Reader& reader = GetParam();
    const fs::path folder = test::freshFolder("capped-json-" + reader.name);
    std::ofstream(folder / reader.file) << deepArray(256);
    const std::string message = reader.read(folder, reader.file);
    EXPECT_EQ(message.find("JSON nested"), std::string::npos) << message.substr(0, 300);
    EXPECT_NE(message.find(reader.file), std::string::npos) << message.substr(0, 300);
    EXPECT_LT(message.size(), 400u);
    fs::remove_all(folder);
}

// A script's expected field value is JSON too: a deep one is neither copied nor written out
// whole, and the failed check says what it wanted in a line.
TEST(DeepJsonScriptTest, FieldExpectWithADeepValueFailsInOneLine) {
    Engine engine;
    engine.setSceneSource(test::tapGameBuild());
    engine.loadScene(0);
    std::ostringstream out;
    ScriptRun run(engine, 1.0 / 60, out);
    run.frame();
    const std::string line = "expect field Game TapGame.taps " + deepArray(100'000);
    try {
        ScriptProgram::prepare(ScriptLoader::loadText(line, "t.txt", ".")).run(run);
        FAIL() << "a deep value matched taps";
    } catch (const ScriptError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("expected Game TapGame.taps = "), std::string::npos)
            << message.substr(0, 300);
        EXPECT_NE(message.find(", saw 0"), std::string::npos) << message.substr(0, 300);
    }
}

}  // namespace
}  // namespace snoozle
