#pragma once
#include <string>
#include <vector>

namespace snoozle {

/// The automation commands that drive the simulated services, each given as its words with
/// the command name first:
///   ad fill on|off       loads fill or not (off also makes rewarded videos unavailable)
///   ad fail-show         the next ad show fails to display
///   ad close             closes the ad on screen now (a rewarded video closed early pays nothing)
///   ad reward PLACEMENT  ends the rewarded video on screen, paying under PLACEMENT
///   review ok|fail       review requests succeed or fail from now on
/// The names the script runner registers.
std::vector<std::string> serviceCommandNames();
/// Checks a command's words without running it (for loading a script); false with a message.
bool checkServiceCommand(const std::vector<std::string>& words, std::string& error);
/// Runs a command on the running engine's services; false with a message when the words are
/// wrong or the command cannot apply now (no ad on screen, a backend that is not simulated).
bool runServiceCommand(const std::vector<std::string>& words, std::string& error);

}  // namespace snoozle
