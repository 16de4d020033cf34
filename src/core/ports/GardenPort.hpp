#pragma once
#include "core/ports/Port.hpp"

namespace snoozle {

/// The garden scene's screen as the garden camera reaches it: the decoration spot buttons and
/// the environment tabs, which UIManager lays out. The null service posts
/// "UIManager.<operation>" with its argument and draws nothing (a level has no garden panel).
class GardenPort {
  public:
    virtual ~GardenPort() = default;
    /// The service in charge, or the null one.
    static GardenPort& get() { return Port<GardenPort>::get(); }
    /// Whether a live garden screen holds the slot.
    static bool present() { return Port<GardenPort>::claimed(); }

    /// Lays out and binds the four spot buttons over environment index's spots.
    virtual void SetDecorPositionsAndDelegates(int index);
    /// Draws the environment tabs and the percentage with environment index selected.
    virtual void SetDecorationUI(int selectedEnvironmentIndex);
    /// A swipe starts: the four spot buttons hide until the next layout.
    virtual void DecorationUITransition(bool show);
};

}  // namespace snoozle
