/*
 * Implements the desktop over the X connection Qt already holds. Construction reads the root
 * window, this connection's id range and the atoms it needs, and installs a native event filter.
 * With no connection, finding, posting and the window-manager check give 0 or false. Finding walks
 * the root's children from the top of the stack, looks through window-manager frames for the
 * client, and compares titles. Posting sends a ClientMessage that the receiving program's filter
 * queues through PostedCalls into Dispatch.
 */
#include "platform/desktop/X11Desktop.h"

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "platform/desktop/PostedCalls.h"
#include "platform/desktop/XTextProperty.h"

namespace tobrin::desktop {

namespace {

constexpr uint32_t kIconicState = 3;
constexpr uint32_t kSourcePager = 2;
// Clients inside a window manager's frame sit at most this deep below it.
constexpr int kFrameDepth = 2;

template <typename T>
struct Reply {
  // Owns a reply that xcb allocated with malloc and frees it when it leaves scope. Copying is
  // disabled so the reply is freed exactly once. A null reply from a failed request tests false.
  T* ptr;
  explicit Reply(T* p) : ptr(p) {}
  ~Reply() { std::free(ptr); }
  Reply(const Reply&) = delete;
  Reply& operator=(const Reply&) = delete;
  T* operator->() const { return ptr; }
  explicit operator bool() const { return ptr != nullptr; }
};

xcb_atom_t Intern(xcb_connection_t* conn, const char* name) {
  // only_if_exists is 0, so the server creates the atom if it is missing. A failed request yields
  // XCB_ATOM_NONE.
  auto cookie = xcb_intern_atom(conn, 0, static_cast<uint16_t>(strlen(name)), name);
  Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(conn, cookie, nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<xcb_window_t> Children(xcb_connection_t* conn, xcb_window_t parent) {
  Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(conn, xcb_query_tree(conn, parent), nullptr));
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree.ptr);
  // The server lists children from the bottom of the stacking order to the top, which is why
  // callers walk the result backwards.
  return {children, children + xcb_query_tree_children_length(tree.ptr)};
}

}  // namespace

X11Desktop::X11Desktop(app::EventLoop& loop) : posted_(std::make_unique<PostedCalls>(loop)) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (x11 != nullptr) {
    conn_ = x11->connection();
    display_ = x11->display();
  }
  if (conn_ == nullptr) return;
  const xcb_setup_t* setup = xcb_get_setup(conn_);
  root_ = xcb_setup_roots_iterator(setup).data->root;
  idBase_ = setup->resource_id_base;
  idMask_ = setup->resource_id_mask;
  atoms_.message = Intern(conn_, "_TOBRIN_WINDOW_MESSAGE");
  atoms_.netWmName = Intern(conn_, "_NET_WM_NAME");
  atoms_.utf8String = Intern(conn_, "UTF8_STRING");
  atoms_.wmName = XCB_ATOM_WM_NAME;
  atoms_.wmState = Intern(conn_, "WM_STATE");
  atoms_.supportingWmCheck = Intern(conn_, "_NET_SUPPORTING_WM_CHECK");
  atoms_.activeWindow = Intern(conn_, "_NET_ACTIVE_WINDOW");
  atoms_.changeState = Intern(conn_, "WM_CHANGE_STATE");
  // The filter sees every X event Qt reads. It is installed only when a connection exists, which
  // matches the destructor's check before removing it.
  QCoreApplication::instance()->installNativeEventFilter(this);
}

X11Desktop::~X11Desktop() {
  if (conn_ != nullptr && QCoreApplication::instance() != nullptr) {
    QCoreApplication::instance()->removeNativeEventFilter(this);
  }
}

std::optional<QString> X11Desktop::NetWmName(xcb_window_t window) {
  // Reads up to 1 << 16 32-bit units (256 KiB) of the property, asking for UTF8_STRING. A value of
  // another type or element size counts as absent, so TitleOf falls back to WmName.
  auto cookie = xcb_get_property(conn_, 0, window, atoms_.netWmName, atoms_.utf8String, 0, 1 << 16);
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(conn_, cookie, nullptr));
  if (!reply || reply->type != atoms_.utf8String || reply->format != 8) return std::nullopt;
  return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.ptr)),
                           xcb_get_property_value_length(reply.ptr));
}

std::optional<QString> X11Desktop::WmName(xcb_window_t window) {
  auto cookie =
      xcb_get_property(conn_, 0, window, atoms_.wmName, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16);
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(conn_, cookie, nullptr));
  if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) return std::nullopt;
  auto* value = static_cast<unsigned char*>(xcb_get_property_value(reply.ptr));
  int length = xcb_get_property_value_length(reply.ptr);
  // STRING is decoded here, and so is any type when there is no Xlib display: UTF8_STRING as
  // UTF-8, everything else as Latin-1.
  if (reply->type == XCB_ATOM_STRING || display_ == nullptr) {
    return reply->type == atoms_.utf8String
               ? QString::fromUtf8(reinterpret_cast<const char*>(value), length)
               : QString::fromLatin1(reinterpret_cast<const char*>(value), length);
  }
  // COMPOUND_TEXT (what Qt writes) and the other encodings: Xlib converts.
  auto utf8 = TextPropertyToUtf8(display_, value, static_cast<size_t>(length), reply->type);
  if (!utf8) return std::nullopt;
  return QString::fromStdString(*utf8);
}

std::optional<QString> X11Desktop::TitleOf(WindowHandle window) {
  // X window ids are 32-bit, so a larger handle cannot name a window and has no title.
  if (conn_ == nullptr || window == 0 || window > UINT32_MAX) return std::nullopt;
  auto id = static_cast<xcb_window_t>(window);
  if (auto name = NetWmName(id)) return name;
  return WmName(id);
}

bool X11Desktop::HasWmState(xcb_window_t window) {
  // The zero length transfers no data, since only the reply's type is needed. A window without
  // WM_STATE comes back with type NONE.
  auto cookie = xcb_get_property(conn_, 0, window, atoms_.wmState, atoms_.wmState, 0, 0);
  Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(conn_, cookie, nullptr));
  return reply && reply->type == atoms_.wmState;
}

// The client window inside a window manager's frame (the one with WM_STATE), or 0.
xcb_window_t X11Desktop::ClientIn(xcb_window_t frame, int depth) {
  // Depth-first from the topmost child. With depth 2 it checks the top-level window, its children
  // and its grandchildren, and returns the first that carries WM_STATE.
  if (HasWmState(frame)) return frame;
  if (depth == 0) return 0;
  std::vector<xcb_window_t> children = Children(conn_, frame);
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (xcb_window_t client = ClientIn(*it, depth - 1)) return client;
  }
  return 0;
}

bool X11Desktop::Ours(xcb_window_t window) const {
  return (window & ~idMask_) == idBase_;
}

WindowHandle X11Desktop::FindWindow(const QString& title) {
  return Find(title, false);
}

WindowHandle X11Desktop::FindOtherWindow(const QString& title) {
  return Find(title, true);
}

WindowHandle X11Desktop::Find(const QString& title, bool othersOnly) {
  if (conn_ == nullptr) return 0;
  std::vector<xcb_window_t> topLevels = Children(conn_, root_);
  // Top of the stacking order first, as the first match wins.
  for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
    xcb_window_t client = ClientIn(*it, kFrameDepth);
    // A top-level window with no client inside (no window manager, or an unmanaged window) is
    // compared itself.
    xcb_window_t candidate = client != 0 ? client : *it;
    if (othersOnly && Ours(candidate)) continue;
    // A window without a title gives nullopt, which never equals a QString, so it is passed over.
    if (TitleOf(candidate) == title) return candidate;
  }
  return 0;
}

bool X11Desktop::SendClientMessage(xcb_window_t to, xcb_window_t about, xcb_atom_t type,
                                   const uint32_t (&data)[5], uint32_t eventMask) {
  // Format 32 carries five 32-bit words. The event is zeroed first so that unused fields go out as
  // 0.
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = about;
  event.type = type;
  for (int i = 0; i < 5; ++i) event.data.data32[i] = data[i];
  auto cookie =
      xcb_send_event_checked(conn_, 0, to, eventMask, reinterpret_cast<const char*>(&event));
  // The checked request waits for the server's answer, so an error such as a vanished window is
  // reported as false right here. The error is freed at once.
  xcb_generic_error_t* error = xcb_request_check(conn_, cookie);
  std::free(error);
  return error == nullptr;
}

bool X11Desktop::PostMessage(WindowHandle window, uint32_t message, int32_t wParam,
                             int32_t lParam) {
  if (conn_ == nullptr || window == 0 || window > UINT32_MAX) return false;
  auto id = static_cast<xcb_window_t>(window);
  const uint32_t data[5] = {message, static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam),
                            0, 0};
  // The window is both target and subject. With an empty event mask, the server delivers the event
  // to the client that created the window.
  return SendClientMessage(id, id, atoms_.message, data, XCB_EVENT_MASK_NO_EVENT);
}

bool X11Desktop::SendSysCommand(WindowHandle window, SysCommand command) {
  WindowMessage message{window, kSysCommandMessage, static_cast<int32_t>(command), 0};
  // Our own windows run the command synchronously through Dispatch, as a sent message would.
  if (OwnWindow(window) != nullptr) {
    Dispatch(message);
    return true;
  }
  // The ClientMessage goes first, so a program of ours honours the command even without a window
  // manager. If it fails, the window is gone and nothing else is sent.
  if (!PostMessage(window, message.message, message.wParam, message.lParam)) return false;
  if (WindowManagerRuns()) {
    auto id = static_cast<xcb_window_t>(window);
    // Requests to the root with these masks reach the window manager, which selects substructure
    // redirect there. Their results are not checked.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (command == SysCommand::Minimize) {
      const uint32_t data[5] = {kIconicState, 0, 0, 0, 0};
      SendClientMessage(root_, id, atoms_.changeState, data, mask);
    } else if (command == SysCommand::Restore) {
      // Restore is asked for as activation, with a source indication followed by a timestamp.
      const uint32_t data[5] = {kSourcePager, XCB_CURRENT_TIME, 0, 0, 0};
      SendClientMessage(root_, id, atoms_.activeWindow, data, mask);
    }
  }
  // Pushes the unchecked window-manager requests out now.
  xcb_flush(conn_);
  return true;
}

WindowHandle X11Desktop::HandleOf(QWidget* window) {
  if (window == nullptr) return 0;
  // winId() creates the top-level's native window if needed. The X window id becomes the handle
  // unchanged.
  return static_cast<WindowHandle>(window->window()->winId());
}

QWidget* X11Desktop::OwnWindow(WindowHandle window) const {
  if (window == 0) return nullptr;
  // QWidget::find only knows this process's widgets, so another program's window gives nullptr.
  // Child widgets are refused.
  QWidget* widget = QWidget::find(static_cast<WId>(window));
  return widget != nullptr && widget->isWindow() ? widget : nullptr;
}

bool X11Desktop::WindowManagerRuns() {
  if (conn_ == nullptr) return false;
  // Reads the first window id held in the property, giving 0 when the property is absent, of
  // another type, or shorter than one id.
  auto check = [this](xcb_window_t window) -> xcb_window_t {
    auto cookie =
        xcb_get_property(conn_, 0, window, atoms_.supportingWmCheck, XCB_ATOM_WINDOW, 0, 1);
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(conn_, cookie, nullptr));
    if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.ptr) < 4) {
      return 0;
    }
    return *static_cast<xcb_window_t*>(xcb_get_property_value(reply.ptr));
  };
  // EWMH: the root names a child window, which names itself (a stale one from a window manager
  // that has gone does not).
  xcb_window_t child = check(root_);
  // Example: if the root names window 0x200001 and 0x200001 names itself, a manager runs. If it
  // names nothing or another id, none does.
  return child != 0 && check(child) == child;
}

bool X11Desktop::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || message == nullptr) return false;
  auto* event = static_cast<xcb_generic_event_t*>(message);
  // The high bit marks events sent with SendEvent. Masking it off lets messages from other clients
  // through.
  if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
  auto* client = reinterpret_cast<xcb_client_message_event_t*>(event);
  if (client->type != atoms_.message || client->format != 32) return false;
  WindowMessage posted{client->window, client->data.data32[0],
                       static_cast<int32_t>(client->data.data32[1]),
                       static_cast<int32_t>(client->data.data32[2])};
  // Handled from the loop, not from inside Qt's reading of X events.
  posted_->Post([this, posted] {
    // The window is checked again when the call runs, since it may have been destroyed in between.
    // A message to a window that is not ours is consumed without dispatch.
    if (OwnWindow(posted.window) != nullptr) Dispatch(posted);
  });
  return true;
}

}  // namespace tobrin::desktop
