#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <memory>

#include "platform/camera/Camera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/gl/DirectionalLight.hpp"
#include "platform/gl/FrameRenderer.hpp"
#include "platform/gl/OffscreenContext.hpp"
#include "platform/gl/RenderTarget.hpp"
#include "platform/render/DrawListBuilder.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/MeshFilter.hpp"
#include "platform/render/MeshPrimitives.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Outline.hpp"
#include "platform/render/RenderAssets.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/scene/AssetsFolder.hpp"
#include "platform/scene/FileSceneSource.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace snoozle {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<Material> lit(Vec4 colour) {
    auto m = Material::withShader("lit");
    m->setColor(colour);
    return m;
}

void addPart(Scene& s, Transform* parent, const char* mesh, Vec3 at,
             const std::shared_ptr<Material>& material) {
    GameObject& go = s.createObject("Part", parent);
    go.transform().setLocalPosition(at);
    go.addComponent<MeshFilter>().setMesh(RenderAssets::current().mesh(mesh));
    go.addComponent<MeshRenderer>().setSharedMaterial(material);
}

// A blanket of about 500 vertices over four bones, posed on the CPU every frame.
std::vector<Ref<Transform>> addBlanket(Scene& s, Transform& parent) {
    GameObject& body = s.createObject("Blanket", &parent);
    auto mesh = std::make_shared<Mesh>(MeshPrimitives::sphere(0.4f, 24, 20));
    std::vector<Ref<Transform>> bones;
    for (int b = 0; b < 4; ++b) {
        GameObject& bone = s.createObject("Bone", &body.transform());
        bone.transform().setLocalPosition(Vec3(0, -0.3f + 0.2f * float(b), 0));
        bones.emplace_back(bone.transform());
        mesh->bindPoses.push_back(glm::inverse(bone.transform().localToWorld()));
    }
    for (const Vec3& p : mesh->positions) {
        const float f = math::clamp((p.y + 0.4f) * 5 - 0.5f, 0, 2.999f);
        BoneWeight w;
        w.bone = {int(f), std::min(int(f) + 1, 3), 0, 0};
        w.weight = {1 - (f - std::floor(f)), f - std::floor(f), 0, 0};
        mesh->boneWeights.push_back(w);
    }
    auto& skin = body.addComponent<SkinnedMeshRenderer>();
    skin.setMesh(mesh);
    skin.bones = bones;
    skin.setSharedMaterial(lit({0.5f, 0.6f, 0.9f, 1}));
    return bones;
}

// Head, torso, hips and limbs: twenty parts, an outline, and a skinned blanket.
std::vector<Ref<Transform>> addCharacter(Scene& s, Vec3 at, Vec4 colour) {
    GameObject& root = s.createObject("Character");
    root.transform().setPosition(at);
    root.addComponent<Outline>().width = 4;
    const auto skin = lit(colour), cloth = lit({0.95f, 0.95f, 0.9f, 1});
    addPart(s, &root.transform(), "primitive:sphere?segments=24&rings=16", {0, 1.6f, 0}, skin);
    addPart(s, &root.transform(), "primitive:roundedBox?size=0.5,0.6,0.3&radius=0.1", {0, 1.1f, 0},
            cloth);
    addPart(s, &root.transform(), "primitive:roundedBox?size=0.45,0.25,0.3&radius=0.08",
            {0, 0.7f, 0}, cloth);
    for (int side : {-1, 1}) {
        for (int k = 0; k < 4; ++k) {
            const float y = 1.3f - 0.22f * float(k);
            addPart(s, &root.transform(), "primitive:capsule?radius=0.06&height=0.25",
                    {0.35f * float(side), y, 0}, skin);
            addPart(s, &root.transform(), "primitive:capsule?radius=0.08&height=0.3",
                    {0.12f * float(side), 0.5f - 0.12f * float(k), 0}, cloth);
        }
        addPart(s, &root.transform(), "primitive:sphere?segments=12&rings=8",
                {0.35f * float(side), 0.55f, 0}, skin);
    }
    return addBlanket(s, root.transform());
}

void addUi(Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<Canvas>();
    for (int i = 0; i < 6; ++i) {
        GameObject& icon = s.createObject("Icon", &canvas.transform());
        icon.addComponent<RectTransform>().set({0, 1}, {0, 1}, {0.5f, 0.5f},
                                               {120 + 160 * float(i), -120}, {120, 120});
        icon.addComponent<Image>().setColor({1, 0.8f, 0.3f, 1});
    }
    GameObject& title = s.createObject("Title", &canvas.transform());
    title.addComponent<RectTransform>().set({0, 1}, {1, 1}, {0.5f, 0.5f}, {0, -320}, {0, 160});
    Text& text = title.addComponent<Text>();
    text.setText("Level 12");
    text.setFontSize(100);
}

/// The rig demo when its build file is there; until then three characters of twenty parts, a
/// floor, props and a game-like canvas.
class BenchScene {
  public:
    BenchScene() {
        Log::setEnabled(false);
        const fs::path demo = assetsFolder() / "rig-demo.json";
        if (fs::exists(demo)) {
            engine.setSceneSource(std::make_unique<FileSceneSource>(demo));
            engine.loadScene(0);
        } else {
            engine.loadScene([this](Scene& s) { build(s); });
        }
        engine.frame(1.0 / 60);
        Log::setEnabled(true);
    }
    /// Turns the blankets' bones a little, as an animated frame would.
    void animate() {
        angle_ += 1;
        for (auto& b : bones_)
            if (b) b->setLocalRotation(math::euler(0, angle_, angle_ * 0.5f));
    }
    Engine engine;

  private:
    void build(Scene& s) {
        GameObject& cam = s.createObject("Main Camera");
        cam.setTag(Camera::kMainTag);
        cam.addComponent<Camera>().fieldOfView = 45;
        cam.transform().setPosition({0, 4.5f, -7});
        cam.transform().lookAt({0, 0.8f, 0});
        s.createObject("Sun").addComponent<DirectionalLight>();
        s.findFirst<DirectionalLight>()->transform().setEulerAngles({50, -30, 0});
        addPart(s, nullptr, "primitive:plane?size=30", {0, 0, 0}, lit({0.8f, 0.75f, 0.65f, 1}));
        const Vec4 colours[] = {{1, 0.55f, 0.35f, 1}, {0.4f, 0.7f, 0.9f, 1}, {0.9f, 0.8f, 0.3f, 1}};
        for (int i = 0; i < 3; ++i)
            for (const auto& b : addCharacter(s, {-1.6f + 1.6f * float(i), 0, 0}, colours[i]))
                bones_.push_back(b);
        for (int i = 0; i < 8; ++i)
            addPart(s, nullptr, "primitive:roundedBox?size=0.6&radius=0.1",
                    {-3.5f + float(i), 0.3f, 2.5f + float(i % 3)}, lit({0.35f, 0.7f, 0.75f, 1}));
        addUi(s);
    }
    std::vector<Ref<Transform>> bones_;
    float angle_ = 0;
};

// A whole frame drawn offscreen at the phone's 540 x 960, waited for: render textures, shadow
// map, surfaces, outlines, world and screen UI. Arg: samples a pixel.
void BM_RenderFrame540x960(benchmark::State& state) {
    std::string error;
    auto context = OffscreenContext::create(error);
    if (!context) {
        state.SkipWithError(("no offscreen GL: " + error).c_str());
        return;
    }
    BenchScene scene;
    const fs::path assets = assetsFolder();
    FrameRenderer renderer(assets / "shaders", assets);
    RenderTarget target(540, 960, int(state.range(0)));
    for (auto _ : state) {
        scene.animate();
        target.bind();
        renderer.draw(scene.engine.scene(), 540, 960);
        target.resolve();
        glFinish();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = renderer.drawCalls();
    state.SetLabel(context->description());
}
BENCHMARK(BM_RenderFrame540x960)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The CPU's share of a frame outside GL: the scene's draw list (with skinning) and the UI's.
void BM_FrameCpuOutsideGl(benchmark::State& state) {
    BenchScene scene;
    DrawListBuilder builder;
    DrawList list;
    UiDrawList ui;
    for (auto _ : state) {
        scene.animate();
        builder.build(scene.engine.scene(), list);
        ui.build(scene.engine.scene());
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = double(list.items.size() + ui.items().size());
}
BENCHMARK(BM_FrameCpuOutsideGl)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snoozle
