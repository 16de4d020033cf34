#pragma once
#include <vector>

namespace snoozle {

class SnoozleCharacter;

/// One enemy of a dodge level as the aim check sees it.
struct DodgeAim {
    bool notInAim = false;  ///< the enemy's gun does not point at the character
    bool canShoot = false;  ///< set when every enemy is out of aim
};

/// The dodge level's aim check: while any enemy still aims at the character the count of
/// enemies out of aim starts again; once every enemy is out of aim they all shoot and the
/// character can neither be held nor shoot any more.
class CheckDodgeLevelAim {
  public:
    /// Binds the character whose aimIndex counts.
    explicit CheckDodgeLevelAim(SnoozleCharacter& character) : character_(character) {}
    /// One check over the enemies in order, only while the character can shoot.
    void apply(std::vector<DodgeAim>& enemies) const;

  private:
    SnoozleCharacter& character_;
};

}  // namespace snoozle
