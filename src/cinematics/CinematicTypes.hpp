#pragma once

namespace snoozle {

/// Kinds of story cinematic, declared beside the others for scene data; nothing reads them.
enum class SpesificCinematic { Normal = 0, PhoneCall = 1, TakeSchool = 2 };

/// What an opening step does with the character: keep walking its level path while another
/// character comes and talks (MovePos), or run along the step's own path (Path).
enum class CinematicCharacterControllerType { MovePos = 0, Path = 1 };

}  // namespace snoozle
