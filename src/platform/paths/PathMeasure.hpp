#pragma once
// Distances along a vertex path as the world sees them. Moving or turning a path object
// changes no distance; scaling it does, so the table is rebuilt only when the metric of the
// path object's linear map changes, never for translation or rotation.
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/paths/PathSpot.hpp"
#include "platform/paths/VertexPath.hpp"

namespace snoozle {

/// World arc lengths and closest-point search of one VertexPath under one linear map.
class PathMeasure {
  public:
    /// Closest distances this near an open path's end (world units) snap to that end exactly.
    static constexpr float kEndSnap = 1e-4f;

    /// Brings the table up to date for path seen through linear (the local-to-world matrix
    /// without its translation). Cheap when nothing changed.
    void update(const VertexPath& path, const Mat3& linear);
    /// Drops the table, for when the path itself was rebuilt.
    void invalidate() { valid_ = false; }

    /// World length of the path.
    float length() const { return along_.back(); }
    /// Spot at world distance d, clamped to [0, length].
    PathSpot locate(float d) const;
    /// World distance from the start of a spot; exactly 0 and length at the two ends.
    float distanceAt(PathSpot at) const;
    /// Spot nearest to a local point by world distance; open paths snap to their ends.
    PathSpot closest(const VertexPath& path, const Vec3& localPoint) const;

  private:
    struct Candidate {
        PathSpot at;
        float distance2;
        float along;
    };
    void rebuild(const VertexPath& path);
    float stretch(const VertexPath& path, std::size_t chordEnd) const;
    void visitChunk(const VertexPath& path, std::size_t chunk, const Vec3& q,
                    Candidate& best) const;
    bool mayBeat(const VertexPath::Chunk& chunk, const Vec3& q, float reach) const;
    PathSpot snapToEnds(const VertexPath& path, PathSpot at) const;

    std::vector<float> along_{0.0f};
    Mat3 metric_{1.0f};       // linear^T * linear, snapped to s^2 * I when nearly uniform
    float uniformScale_ = 1;  // s of that snap, 0 when the map stretches unevenly
    float shortest_ = 1;      // lower bound of how much the map can shrink a local length
    bool valid_ = false;
};

}  // namespace snoozle
