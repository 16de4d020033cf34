// The accessor tweens accept the engine's own UI and mesh components.
#include "platform/render/Material.hpp"
#include "platform/render/SkinnedMeshRenderer.hpp"
#include "platform/tween/AccessorTweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace snoozle {

// Checks at compile time that the constraints guarding the accessor tweens hold for the real UI,
// material and mesh types, so an accessor that stops matching breaks the build here and no test
// has to run.
static_assert(HasAnchoredPosition<RectTransform>, "anchorPosTo works on UI elements");
static_assert(HasColor<Graphic> && HasColor<Image>, "colorTo and fadeTo work on graphics");
static_assert(ColorAccess<Material>, "colorTo and fadeTo work on shared materials");
static_assert(HasFillAmount<Image>, "fillTo works on images");
static_assert(HasBlendShapes<SkinnedMeshRenderer>, "blendShapeTo works on skinned meshes");

}  // namespace snoozle
