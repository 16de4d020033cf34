/*
 * Measures two per-frame costs on the CPU: simulating particle effects and skinning a mesh. Each
 * benchmark builds its scene once, runs it briefly untimed, then calls simulate or updatePose
 * directly, so the timed loop contains no engine frame. Items are live particles in one and
 * vertices in the other, which makes the rates costs per element.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/MeshPrimitives.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"

namespace snoozle {
namespace {

constexpr float kDt = 1.0f / 60;

// Ten looping effects that each hold about 500 live particles (500 a second, living 1 s),
// with gravity, colour and size over life: a busy end-of-level burst of confetti and sparkles.
void BM_TenSystemsOf500(benchmark::State& state) {
    // A fixed seed makes the random draws the same from run to run.
    Random::seed(3);
    Engine engine;
    std::vector<Ref<ParticleSystem>> systems;
    engine.loadScene([&](Scene& s) {
        for (int i = 0; i < 10; ++i) {
            auto& p = s.createObject("Effect").addComponent<ParticleSystem>();
            p.looping = true;
            // The cap equals rate times lifetime, 500 a second for 1 s, so raising either one
            // alone would leave the count held at 500.
            p.maxParticles = 500;
            p.rateOverTime = 500;
            p.startLifetime = FloatRange(1);
            p.startSpeed = FloatRange(1, 3);
            p.gravityModifier = 0.5f;
            p.shape = i % 2 ? EmitterShape::Sphere : EmitterShape::Cone;
            // Indices 0, 3, 6 and 9 simulate in local space and the other six in world space, so
            // both paths are timed.
            p.simulationSpace = i % 3 ? SimulationSpace::World : SimulationSpace::Local;
            p.colorOverLifetime = ColorGradient(
                {{0, Vec4(1)}, {0.7f, Vec4(1, 0.8f, 0.3f, 1)}, {1, Vec4(1, 1, 1, 0)}});
            p.sizeOverLifetime = FloatCurve({{0, 0.5f}, {0.2f, 1}, {1, 0}});
            systems.emplace_back(p);
        }
    });
    engine.runFrames(90);  // past one lifetime: steady state
    // Adds up the live count after every simulate call, so a particle counts once for each frame
    // it lives.
    long particles = 0;
    for (auto _ : state) {
        for (auto& p : systems) {
            p->simulate(kDt);
            particles += p->particleCount();
        }
    }
    state.counters["particles/frame"] =
        benchmark::Counter(double(particles) / double(state.iterations()));
    state.SetItemsProcessed(particles);
}
BENCHMARK(BM_TenSystemsOf500)->Unit(benchmark::kMicrosecond);

// A 2,009-vertex body (a sphere of 48 x 40) weighted to four bones, two weights a vertex, one
// blend shape at half weight, bones turning every frame.
void BM_CpuSkinning2000Vertices(benchmark::State& state) {
    Engine engine;
    Ref<SkinnedMeshRenderer> skin;
    std::vector<Ref<Transform>> bones;
    engine.loadScene([&](Scene& s) {
        GameObject& body = s.createObject("Body");
        auto mesh = std::make_shared<Mesh>(MeshPrimitives::sphere(0.5f, 48, 40));
        for (int b = 0; b < 4; ++b) {
            GameObject& bone = s.createObject("Bone", &body.transform());
            // The bones sit at y = -0.375, -0.125, 0.125 and 0.375, the middles of four equal
            // bands of the sphere, which spans -0.5 to 0.5.
            bone.transform().setLocalPosition(Vec3(0, -0.375f + 0.25f * float(b), 0));
            bones.emplace_back(bone.transform());
            // Taken while the bones are still unrotated, so this pose is the one that leaves the
            // mesh undeformed.
            mesh->bindPoses.push_back(glm::inverse(bone.transform().localToWorld()));
        }
        for (const Vec3& p : mesh->positions) {
            // Turns height into a position between bones: y = 0 gives 1.5, so bones 1 and 2 get
            // half each. The clamp gives the bottom wholly to bone 0, and its 2.999 limit keeps lo
            // at 2 or less, so the top still blends bones 2 and 3.
            const float f = math::clamp((p.y + 0.5f) * 4 - 0.5f, 0, 2.999f);
            const int lo = int(f);
            BoneWeight w;
            w.bone = {lo, std::min(lo + 1, 3), 0, 0};
            w.weight = {1 - (f - float(lo)), f - float(lo), 0, 0};
            mesh->boneWeights.push_back(w);
        }
        BlendShape puff{"puff", {}, {}};
        for (const Vec3& p : mesh->positions)
            puff.deltaPositions.push_back(p * 0.1f);
        mesh->blendShapes.push_back(puff);
        skin = &body.addComponent<SkinnedMeshRenderer>();
        skin->setMesh(mesh);
        skin->bones = bones;
    });
    engine.frame(kDt);
    skin->setBlendShapeWeight(0, 50);
    float angle = 0;
    for (auto _ : state) {
        angle += 1;
        for (auto& b : bones)
            b->setLocalRotation(math::euler(0, angle, angle * 0.5f));
        skin->updatePose();
        benchmark::DoNotOptimize(skin->posedPositions().data());
    }
    state.SetItemsProcessed(state.iterations() * long(skin->posedPositions().size()));
}
BENCHMARK(BM_CpuSkinning2000Vertices)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace snoozle
