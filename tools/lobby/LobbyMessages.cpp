/*
 * Names and describes the lobby's window messages from one table, kEntries, which every lookup
 * scans linearly through Find. A number that is not in the table gives an empty string from the
 * naming functions and false from IsLobbyMessage. LogFileLine and DescribeReceived format any
 * message received, not only lobby ones. For a system command they spell wParam as restore or
 * minimize.
 */
#include "tools/lobby/LobbyMessages.h"

namespace tobrin::lobby {

namespace {

struct Entry {
  uint32_t number;
  const char* name;
  const char* toClient;
  const char* fromClient;
};

constexpr Entry kEntries[] = {
    {LOBBY_RECONNECT, "LOBBY_RECONNECT", "connect now", "connection pending"},
    {LOBBY_ASKLEAVE, "LOBBY_ASKLEAVE", "leave if possible", "logged in"},
    {LOBBY_LEFT, "LOBBY_LEFT", "leave now", "no hand running, or left"},
    {LOBBY_BUSY, "LOBBY_BUSY", "is a hand running?", "a hand is running"},
    {LOBBY_LOGINPENDING, "LOBBY_LOGINPENDING", "", "cannot leave: login reply pending"},
    {LOBBY_HANDSTART, "LOBBY_HANDSTART", "", "hand started"},
};

const Entry* Find(uint32_t message) {
  for (const Entry& e : kEntries) {
    if (e.number == message) return &e;
  }
  return nullptr;
}

QString SysCommandName(int32_t wParam) {
  // wParam is reinterpreted as unsigned to match the enum. Any other value comes back as its
  // signed decimal number.
  switch (static_cast<desktop::SysCommand>(static_cast<uint32_t>(wParam))) {
    case desktop::SysCommand::Restore:
      return QStringLiteral("restore");
    case desktop::SysCommand::Minimize:
      return QStringLiteral("minimize");
    default:
      return QString::number(wParam);
  }
}

}  // namespace

QString MessageName(uint32_t message) {
  const Entry* e = Find(message);
  return e ? QString::fromLatin1(e->name) : QString();
}

bool IsLobbyMessage(uint32_t message) {
  return Find(message) != nullptr;
}

QString MeaningToClient(uint32_t message) {
  const Entry* e = Find(message);
  return e ? QString::fromLatin1(e->toClient) : QString();
}

QString MeaningFromClient(uint32_t message) {
  const Entry* e = Find(message);
  return e ? QString::fromLatin1(e->fromClient) : QString();
}

QString LogFileLine(const desktop::WindowMessage& message) {
  QString line = QString::number(message.message);
  // Only a system command's parameter reaches the log file; every other message is logged by its
  // number alone.
  if (message.message == desktop::kSysCommandMessage) {
    line += u' ' + SysCommandName(message.wParam);
  }
  return line;
}

QString DescribeReceived(const desktop::WindowMessage& message) {
  // A received lobby message uses its from-client meaning, because it arrived from the client:
  // 1125 gives "1125 LOBBY_BUSY: a hand is running". Anything else is shown with both of its
  // parameters.
  if (message.message == desktop::kSysCommandMessage) {
    return QStringLiteral("system command: %1").arg(SysCommandName(message.wParam));
  }
  if (const Entry* e = Find(message.message)) {
    return QStringLiteral("%1 %2: %3")
        .arg(message.message)
        .arg(QString::fromLatin1(e->name), QString::fromLatin1(e->fromClient));
  }
  return QStringLiteral("message %1 (%2, %3)")
      .arg(message.message)
      .arg(message.wParam)
      .arg(message.lParam);
}

}  // namespace tobrin::lobby
