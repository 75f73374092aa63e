// A request of the page to the host and the host's answer, as plain values: the shell of each
// platform carries them, and the services answering them know nothing of the platform.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace curiotheque {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HostRequest {
  std::string method;
  std::string url;
  HeaderList headers;
  std::string body;
};

struct HostResponse {
  int status = 0;
  HeaderList headers;  // Content-Type among them when there is a body
  std::string body;
  // Run in every window of the app once the request is answered, to tell them what changed.
  std::optional<std::string> broadcastScript;
};

}  // namespace curiotheque
