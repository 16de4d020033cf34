/*
 * Describes a sprite's scene fields and turns its fill settings into the visible part of the
 * rectangle or a radial sweep.
 */
#include "platform/ui/Image.hpp"

namespace snoozle {

SNOOZLE_REGISTER(Image);

void Image::describe(TypeBuilder<Image>& b) {
    b.field("sprite", &Image::sprite_)
        .field("imageType", &Image::type_)
        .field("fillMethod", &Image::fillMethod_)
        .field("fillOrigin", &Image::fillOrigin_)
        .field("fillClockwise", &Image::fillClockwise_)
        .field("fillAmount", &Image::fillAmount_)
        .field("sliceBorders", &Image::sliceBorders_);
    b.method("setFillAmount", &Image::setFillAmount);
}

ImageFill Image::fill() const {
    ImageFill f;
    if (type_ != Type::Filled) return f;
    const float a = math::clamp01(fillAmount_);  // scene data may hold any number
    const bool far = fillOrigin_ == 1;
    switch (fillMethod_) {
        case FillMethod::Horizontal:
            // Position, then size, as fractions: an amount of 0.25 from the far side starts at
            // 0.75 and is 0.25 wide.
            f.visible = {{far ? 1 - a : 0, 0}, {a, 1}};
            break;
        case FillMethod::Vertical:
            f.visible = {{0, far ? 1 - a : 0}, {1, a}};
            break;
        case FillMethod::Radial360: {
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            f.radial = true;
            // The double modulo keeps negative origins inside the table: -1 becomes 3.
            f.startDegrees = kStart[(fillOrigin_ % 4 + 4) % 4];
            // Clockwise sweeps are negative, so a quarter fill gives -90 degrees.
            f.sweepDegrees = (fillClockwise_ ? -360.0f : 360.0f) * a;
            break;
        }
    }
    return f;
}

}  // namespace snoozle
