#include "webkitgtk_scheme.h"

#include <libsoup/soup.h>

#include "glib_handles.h"

namespace curiotheque {
namespace {

void onSchemeRequest(WebKitURISchemeRequest* request, gpointer handler) {
  const BundleResponse answer =
      (*static_cast<const RequestHandler*>(handler))(webkit_uri_scheme_request_get_uri(request));
  GBytes* body = toGBytes(answer.body);
  const GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(body));
  g_bytes_unref(body);
  const GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(answer.body.size())));
  webkit_uri_scheme_response_set_status(response.get(), answer.status, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), answer.contentType.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", answer.contentType.c_str());
  soup_message_headers_append(headers, "Access-Control-Allow-Origin",
                              answer.accessControlAllowOrigin.c_str());
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void registerPageScheme(WebKitWebContext* context, const std::string& schemeWord,
                        RequestHandler& handler) {
  webkit_web_context_register_uri_scheme(context, schemeWord.c_str(), &onSchemeRequest, &handler,
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, schemeWord.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, schemeWord.c_str());
}

}  // namespace curiotheque
