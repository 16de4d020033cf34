#pragma once
#include <ostream>

namespace snoozle {

/// Sends engine log lines to a stream in verbose runs and nowhere otherwise, for as long as it
/// lives; the previous switch comes back afterwards.
class LogRoute {
  public:
    /// Routes the log into out when verbose, else turns it off.
    LogRoute(bool verbose, std::ostream& out);
    ~LogRoute();
    LogRoute(const LogRoute&) = delete;
    LogRoute& operator=(const LogRoute&) = delete;

  private:
    bool was_;
};

}  // namespace snoozle
