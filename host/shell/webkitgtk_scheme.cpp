/*
 * Answers the requests made for the page's scheme. Each one is offered to the host's queue first,
 * which finishes it later; the rest are answered from the handler before the callback returns.
 * Both ways end in finishSchemeRequest, which turns a status, headers and bytes into a WebKit
 * response, so it must be called on the main loop.
 */
#include "webkitgtk_scheme.h"

#include <libsoup/soup.h>

#include "glib_handles.h"

namespace curiotheque {
namespace {

// Owns neither object; hostRequests is null when the host offers no services, and the handler then
// gets every request.
struct PageScheme {
  RequestHandler* handler;
  HostRequestQueue* hostRequests;
};

void onSchemeRequest(WebKitURISchemeRequest* request, gpointer data) {
  const auto* scheme = static_cast<const PageScheme*>(data);
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  if (scheme->hostRequests != nullptr && scheme->hostRequests->takes(uri)) {
    scheme->hostRequests->take(request);
    return;
  }
  const BundleResponse answer = (*scheme->handler)(uri);
  GBytes* body = toGBytes(answer.body);
  finishSchemeRequest(request, answer.status, answer.contentType,
                      {{"Access-Control-Allow-Origin", answer.accessControlAllowOrigin}}, body);
  // Drops only this function's reference; the response stream holds its own for as long as WebKit
  // reads.
  g_bytes_unref(body);
}

}  // namespace

void finishSchemeRequest(WebKitURISchemeRequest* request, int status, std::string_view contentType,
                         const HeaderList& headers, GBytes* body) {
  const GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body));
  const GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(g_bytes_get_size(body))));
  // A null reason phrase leaves the wording to the status code.
  webkit_uri_scheme_response_set_status(response.get(), status, nullptr);
  SoupMessageHeaders* soupHeaders = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  if (!contentType.empty()) {
    const std::string type(contentType);
    webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
    soup_message_headers_append(soupHeaders, "Content-Type", type.c_str());
  }
  for (const auto& [name, value] : headers) {
    soup_message_headers_append(soupHeaders, name.c_str(), value.c_str());
  }
  // The response takes ownership of soupHeaders, so they are not freed here and must not be used
  // afterwards.
  webkit_uri_scheme_response_set_http_headers(response.get(), soupHeaders);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void registerPageScheme(WebKitWebContext* context, const std::string& schemeWord,
                        RequestHandler& handler, HostRequestQueue* hostRequests) {
  // Freed with the context.
  auto* scheme = new PageScheme{.handler = &handler, .hostRequests = hostRequests};
  // The last argument runs when WebKit lets go of the handler, so scheme must not be deleted
  // anywhere else.
  webkit_web_context_register_uri_scheme(
      context, schemeWord.c_str(), &onSchemeRequest, scheme,
      [](gpointer data) { delete static_cast<PageScheme*>(data); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, schemeWord.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, schemeWord.c_str());
}

}  // namespace curiotheque
