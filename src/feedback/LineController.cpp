/*
 * Swaps the base texture of a line's material at a fixed rate. The first frame with a line
 * renderer sets the width and material and loads the textures; that frame and later ones add up
 * game time and step to the next texture when enough has passed.
 */
#include "feedback/LineController.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/AssetError.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/RenderAssets.hpp"

namespace snoozle {

SNOOZLE_REGISTER(LineController);

void LineController::describe(TypeBuilder<LineController>& b) {
    using C = LineController;
    b.field("lineRenderer", &C::lineRenderer)
        .field("textures", &C::textures)
        .field("animationStep", &C::animationStep)
        .field("fps", &C::fps)
        .field("animatedMaterial", &C::animatedMaterial);
}

void LineController::onFrame() {
    if (!lineRenderer) lineRenderer = gameObject().getComponent<LineRenderer>();
    if (!lineRenderer) return;
    if (!changeMaterial) setUp();
    fpsCounter += Time::deltaTime();
    // At fps 10 a step is due after 0.1 s. Zero or negative fps keeps the current texture and also
    // avoids dividing by zero.
    if (fps > 0 && fpsCounter >= 1 / fps) advance();
}

// A texture that cannot be read is reported once here and skipped over when its turn comes.
void LineController::setUp() {
    lineRenderer->setWidth(0.15f, 0.15f);
    RenderAssets& assets = RenderAssets::current();
    assets.resolve(animatedMaterial);
    if (animatedMaterial.asset)
        lineRenderer->setSharedMaterial(animatedMaterial.asset);
    else if (!lineRenderer->sharedMaterial())  // a line drawn with no material yet gets its own
        lineRenderer->setSharedMaterial(Material::withShader("unlit"));
    loaded_.clear();
    for (const std::string& path : textures) {
        try {
            loaded_.push_back(assets.texture(path));
        } catch (const AssetError& e) {
            Log::problem("LineController on " + gameObject().name() + ": " + e.what());
            // The null keeps loaded_ the same length as textures, so animationStep means the same
            // entry in both and the unreadable one still takes its turn.
            loaded_.push_back(nullptr);
        }
    }
    changeMaterial = true;
}

void LineController::advance() {
    // The surplus time is dropped, so a frame of 0.25 s at fps 10 advances one texture, not two.
    fpsCounter = 0;
    if (loaded_.empty()) return;
    // With three textures the step runs 0, 1, 2, 0. Starting from 0, the first change therefore
    // shows the second texture.
    animationStep = (animationStep + 1) % static_cast<int>(loaded_.size());
    if (!loaded_[animationStep]) return;
    if (auto material = lineRenderer->material())
        material->setTexture(Material::kBaseMap, loaded_[animationStep]);
}

}  // namespace snoozle
