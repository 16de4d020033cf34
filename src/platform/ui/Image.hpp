#pragma once
#include <string>

#include "platform/scene/AssetRef.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ImageFill.hpp"

namespace snoozle {

/// A sprite (or a flat colour without one) stretched over the element's rectangle.
class Image : public Graphic {
    SNOOZLE_COMPONENT(Image, Graphic)
  public:
    /// Simple stretches the sprite; sliced keeps the border widths and stretches the middle;
    /// filled shows part of it by fill amount.
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    /// Origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
    /// 1 right, 2 top, 3 left.
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    /// Scene fields.
    static void describe(TypeBuilder<Image>& b);

    /// Sprite asset path ("" draws the colour alone).
    const std::string& sprite() const { return sprite_.path; }
    void setSprite(std::string path) { sprite_.path = std::move(path); }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    /// Where the fill starts (see FillMethod).
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin) { fillOrigin_ = origin; }
    /// Direction of radial fills.
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool on) { fillClockwise_ = on; }
    /// Shown fraction, always within 0..1 (writes are clamped, so reads give the clamped value).
    float fillAmount() const { return math::clamp01(fillAmount_); }
    void setFillAmount(float amount) { fillAmount_ = math::clamp01(amount); }
    /// Sliced borders (left, bottom, right, top) in sprite pixels; one sprite pixel covers
    /// one canvas unit.
    Vec4 sliceBorders() const { return sliceBorders_; }
    void setSliceBorders(Vec4 b) { sliceBorders_ = b; }

    /// What the fill shows now (the whole rectangle unless the type is filled).
    ImageFill fill() const;

  private:
    AssetRef sprite_{AssetKind::Sprite};
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    Vec4 sliceBorders_{0, 0, 0, 0};
};

}  // namespace snoozle
