// The page's requests to the host on WebKitGTK: the body is read from its stream on the main loop,
// the answer is made on a worker thread, and the request is finished on the main loop again, so a
// large read or a flushed write never stalls the window.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "shell.h"

namespace curiotheque {

class HostRequestQueue {
 public:
  using Broadcast = std::function<void(const std::string& script)>;

  // `origin` is the page's; `broadcast` runs a script in every window, on the main loop.
  HostRequestQueue(HostRequestSetup setup, const std::string& origin, Broadcast broadcast);
  HostRequestQueue(const HostRequestQueue&) = delete;
  HostRequestQueue& operator=(const HostRequestQueue&) = delete;
  HostRequestQueue(HostRequestQueue&&) = delete;
  HostRequestQueue& operator=(HostRequestQueue&&) = delete;
  ~HostRequestQueue();

  [[nodiscard]] bool takes(std::string_view uri) const;
  void take(WebKitURISchemeRequest* request);

 private:
  struct Pending;

  static void readBody(Pending* pending);
  static void onBodyRead(GObject* stream, GAsyncResult* result, gpointer data);
  static void answerOnWorker(gpointer data, gpointer self);
  static gboolean finishOnLoop(gpointer data);

  HostRequestSetup setup_;
  std::string prefix_;
  Broadcast broadcast_;
  GThreadPool* worker_ = nullptr;
};

}  // namespace curiotheque
