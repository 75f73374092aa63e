/*
 * Carries each request from the main loop to one worker thread and back. A heap-allocated Pending
 * travels as a raw pointer through the body reads, the worker and the final idle callback, and has
 * one owner at each step, so it needs no lock. WebKit objects are used on the main loop only; the
 * worker handles plain request and response data. take does not check the address itself, so
 * callers ask takes first.
 */
#include "webkitgtk_host_requests.h"

#include <libsoup/soup.h>

#include <memory>
#include <utility>

#include "glib_handles.h"
#include "webkitgtk_scheme.h"

namespace curiotheque {
namespace {

// 4 << 20 is 4194304 bytes, the most one read returns; a larger body takes several rounds.
constexpr gsize kReadChunk = gsize{4} << 20U;

HeaderList requestHeaders(WebKitURISchemeRequest* request) {
  HeaderList headers;
  SoupMessageHeaders* soupHeaders = webkit_uri_scheme_request_get_http_headers(request);
  if (soupHeaders != nullptr) {
    soup_message_headers_foreach(
        soupHeaders,
        [](const char* name, const char* value, gpointer list) {
          static_cast<HeaderList*>(list)->emplace_back(name, value);
        },
        &headers);
  }
  return headers;
}

}  // namespace

struct HostRequestQueue::Pending {
  HostRequestQueue* queue;
  GObjectPtr<WebKitURISchemeRequest> request;
  GObjectPtr<GInputStream> body;
  HostRequest hostRequest;
  HostResponse response;
};

// prefix_ must read setup_, since the setup argument has been moved from by then. Members are
// initialised in declaration order, so worker_ stays last: its thread uses setup_.
HostRequestQueue::HostRequestQueue(HostRequestSetup setup, const std::string& origin,
                                   Broadcast broadcast)
    : setup_(std::move(setup)),
      prefix_(origin + setup_.pathPrefix),
      broadcast_(std::move(broadcast)),
      // One thread: writes to the folder happen one at a time, in the order they were asked.
      worker_(g_thread_pool_new(&HostRequestQueue::answerOnWorker, this, 1, FALSE, nullptr)) {}

// Lets the requests already pushed run and waits for them, so the worker is done with setup_
// before it is destroyed.
HostRequestQueue::~HostRequestQueue() { g_thread_pool_free(worker_, FALSE, TRUE); }

bool HostRequestQueue::takes(std::string_view uri) const { return uri.starts_with(prefix_); }

void HostRequestQueue::take(WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // WebKit's handler returns before the answer exists, so the request is kept alive by a reference
  // of its own.
  auto pending = std::make_unique<Pending>(Pending{
      .queue = this,
      .request =
          GObjectPtr<WebKitURISchemeRequest>(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))),
      .body = GObjectPtr<GInputStream>(webkit_uri_scheme_request_get_http_body(request)),
      .hostRequest = {.method = method != nullptr ? method : "GET",
                      .url = webkit_uri_scheme_request_get_uri(request),
                      .headers = requestHeaders(request),
                      .body = {}},
      .response = {},
  });
  if (!pending->body) {
    g_thread_pool_push(worker_, pending.release(), nullptr);
    return;
  }
  readBody(pending.release());
}

void HostRequestQueue::readBody(Pending* pending) {
  g_input_stream_read_bytes_async(pending->body.get(), kReadChunk, G_PRIORITY_DEFAULT, nullptr,
                                  &HostRequestQueue::onBodyRead, pending);
}

void HostRequestQueue::onBodyRead(GObject* stream, GAsyncResult* result, gpointer data) {
  // Takes ownership back from the callback pointer: the error path frees it on return, the others
  // release it to the next step.
  std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  GError* error = nullptr;
  GBytes* chunk = g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, &error);
  if (chunk == nullptr) {
    const GErrorPtr owned(error);
    const std::string reason = std::string("cannot read the request body: ") + owned->message;
    GBytes* body = g_bytes_new(reason.data(), reason.size());
    finishSchemeRequest(pending->request.get(), 400, "text/plain; charset=utf-8", {}, body);
    g_bytes_unref(body);
    return;
  }
  gsize size = 0;
  const auto* bytes = static_cast<const char*>(g_bytes_get_data(chunk, &size));
  std::string& body = pending->hostRequest.body;
  body.append(bytes, size);
  g_bytes_unref(chunk);
  // Past the limit the rest is not kept: the answer refuses the body whatever follows.
  HostRequestQueue* queue = pending->queue;
  // An empty read marks the end of the stream. With a limit of 6 MiB and full chunks, the second
  // read brings the body to 8 MiB and reading stops there, so the worker may see up to one chunk
  // more than the limit.
  if (size == 0 || body.size() > queue->setup_.bodyLimit) {
    g_thread_pool_push(queue->worker_, pending.release(), nullptr);
    return;
  }
  readBody(pending.release());
}

void HostRequestQueue::answerOnWorker(gpointer data, gpointer self) {
  auto* pending = static_cast<Pending*>(data);
  pending->response = static_cast<HostRequestQueue*>(self)->setup_.answer(pending->hostRequest);
  pending->hostRequest.body = {};
  g_idle_add(&HostRequestQueue::finishOnLoop, pending);
}

gboolean HostRequestQueue::finishOnLoop(gpointer data) {
  const std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
  HostResponse& response = pending->response;
  std::string contentType;
  // finishSchemeRequest adds the content type itself, so leaving it in the list would send it
  // twice. If there are several, the last one wins.
  std::erase_if(response.headers, [&contentType](const auto& header) {
    if (g_ascii_strcasecmp(header.first.c_str(), "Content-Type") != 0) {
      return false;
    }
    contentType = header.second;
    return true;
  });
  // The bytes borrow this string's memory instead of copying it, and delete the string when their
  // last reference goes.
  auto* text = new std::string(std::move(response.body));
  GBytes* body = g_bytes_new_with_free_func(
      text->data(), text->size(), [](gpointer owned) { delete static_cast<std::string*>(owned); },
      text);
  finishSchemeRequest(pending->request.get(), response.status, contentType, response.headers, body);
  g_bytes_unref(body);
  if (response.broadcastScript) {
    pending->queue->broadcast_(*response.broadcastScript);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace curiotheque
