#pragma once
#include "platform/render/Renderer.hpp"

namespace snoozle {

class MeshFilter;

/// Draws the mesh of the MeshFilter on its object with its materials.
class MeshRenderer : public Renderer {
    SNOOZLE_COMPONENT(MeshRenderer, Renderer)
  public:
    /// The MeshFilter on the same object, or nullptr.
    MeshFilter* filter() const;
};

}  // namespace snoozle
