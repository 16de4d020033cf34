#pragma once
#include <optional>
#include <string>

#include "app/CommandLine.hpp"

namespace snoozle {

class ServicesSystem;

/// Puts the simulated services in the state the command line asks for, before the first
/// frame: the ad mode (`--ads`) and the remote values (`--remote-config`). Window and
/// headless runs share it, so both start the same way.
class ServiceSetup {
  public:
    /// Applies the options to the services; nothing when all went well, else the message for
    /// the user (it names the option and the file).
    static std::optional<std::string> apply(const LaunchOptions& options, ServicesSystem& services);
    /// Sets the ad backend for a mode.
    static void applyAds(AdsMode mode, ServicesSystem& services);
};

}  // namespace snoozle
