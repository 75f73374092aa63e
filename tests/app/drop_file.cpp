// Test tool: drops a file on the middle of an X window through the XDND protocol, as a file
// manager does, then prints whether the window accepted it ("accepted" or "refused").
// The drop is sent even when refused, as a careless drag source might.
// Usage: drop_file <window id> <file URI>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>

namespace {

constexpr long kXdndVersion = 5;
// This limits each wait separately, so a silent target holds the tool for about twice as long.
constexpr auto kAnswerTimeout = std::chrono::seconds(3);

struct Atoms {
  Atom aware, enter, position, status, drop, finished, selection, actionCopy, uriList;
};

Atoms internAtoms(Display* display) {
  // False makes the server create a name it does not know yet, so a missing atom is not reported
  // as None.
  auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
  // The values fill Atoms by position and must follow the order of its members.
  return Atoms{atom("XdndAware"),     atom("XdndEnter"),      atom("XdndPosition"),
               atom("XdndStatus"),    atom("XdndDrop"),       atom("XdndFinished"),
               atom("XdndSelection"), atom("XdndActionCopy"), atom("text/uri-list")};
}

struct Message {
  Window target;
  Atom type;
  // Xlib passes format 32 data as an array of long even where long has 64 bits, so these five
  // elements match `data.l` in size for the copy in send.
  std::array<long, 5> data;
};

void send(Display* display, const Message& message) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = message.target;
  event.xclient.message_type = message.type;
  event.xclient.format = 32;
  std::memcpy(static_cast<void*>(event.xclient.data.l), message.data.data(),
              sizeof(event.xclient.data.l));
  // With an empty event mask the server delivers the event to the client that created the window.
  XSendEvent(display, message.target, False, NoEventMask, &event);
  XFlush(display);
}

// Hands the file's URI to the target when it asks for the dragged data.
void answerSelectionRequest(Display* display, const XSelectionRequestEvent& request,
                            const std::string& uriList) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = request.property;
  // The property has to be written before the notification goes out, because the requestor reads
  // it as soon as it is notified.
  XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(uriList.data()),
                  static_cast<int>(uriList.size()));
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

// Serves selection requests until a client message of the wanted type arrives or time runs out.
std::optional<XClientMessageEvent> waitForMessage(Display* display, Atom wanted,
                                                  const std::string& uriList) {
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  pollfd connection{.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0};
  while (std::chrono::steady_clock::now() < deadline) {
    // Events that Xlib has already taken off the socket would not wake poll, so its queue is
    // emptied before each sleep.
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionRequest) {
        answerSelectionRequest(display, event.xselectionrequest, uriList);
      } else if (event.type == ClientMessage && event.xclient.message_type == wanted) {
        return event.xclient;
      }
    }
    // The short sleep lets the loop look at the deadline again even when nothing arrives.
    poll(&connection, 1, 50);
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::span<char*> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments.size() != 3) {
    std::fputs("usage: drop_file <window id> <file URI>\n", stderr);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("cannot open the display\n", stderr);
    return 1;
  }
  // Base 0 accepts the window id in decimal or, with a 0x prefix, in hexadecimal.
  const Window target = std::strtoul(arguments[1], nullptr, 0);
  // Lines of a text/uri-list end in CR LF, even when there is only one.
  const std::string uriList = std::string(arguments[2]) + "\r\n";
  const Atoms atoms = internAtoms(display);
  const Window root = DefaultRootWindow(display);
  // This window is never mapped. It owns the selection and is the address to which the target
  // sends its answers.
  const Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  // Ownership comes before the first message, since the target may ask for the data as soon as it
  // learns of the drag.
  XSetSelectionOwner(display, atoms.selection, source, CurrentTime);

  XWindowAttributes attributes;
  XGetWindowAttributes(display, target, &attributes);
  int x = 0;
  int y = 0;
  Window child = 0;
  // The position message carries root coordinates. For a 400 by 300 window whose corner is at
  // (100, 50), the middle (200, 150) becomes (300, 200).
  XTranslateCoordinates(display, target, root, attributes.width / 2, attributes.height / 2, &x, &y,
                        &child);

  const auto sourceId = static_cast<long>(source);
  // The version sits in the top byte of the second value. Its lowest bit stays clear, which says
  // that the type slots in the message hold the full list; only the first is used.
  send(display, {.target = target,
                 .type = atoms.enter,
                 .data = {sourceId, kXdndVersion << 24, static_cast<long>(atoms.uriList), 0, 0}});
  // x and y share one value, x in the upper 16 bits.
  send(display, {.target = target,
                 .type = atoms.position,
                 .data = {sourceId, 0, (static_cast<long>(x) << 16) | y, CurrentTime,
                          static_cast<long>(atoms.actionCopy)}});
  const auto status = waitForMessage(display, atoms.status, uriList);
  // Bit 0 of the second value is the target's consent. No answer in time also counts as refused.
  const bool accepted = status && (status->data.l[1] & 1) != 0;
  std::puts(accepted ? "accepted" : "refused");

  send(display, {.target = target, .type = atoms.drop, .data = {sourceId, 0, CurrentTime, 0, 0}});
  // The target usually fetches the data only after the drop, so this wait keeps serving requests.
  // The source window must therefore exist until it returns.
  waitForMessage(display, atoms.finished, uriList);
  XDestroyWindow(display, source);
  XCloseDisplay(display);
  // The exit code tells whether a status arrived, not what it said: a refusal by the target still
  // exits with 0.
  return status ? 0 : 1;
}
