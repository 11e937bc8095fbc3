#pragma once
// Which login tickets the server accepts. Tickets are compared in constant time and never
// written anywhere.

#include <map>
#include <string>

namespace tobrin::server {

class TicketPolicy {
 public:
  // Default: any account with a non-empty ticket.
  TicketPolicy() = default;
  static TicketPolicy Single(std::string ticket);
  static TicketPolicy PerAccount(std::map<std::string, std::string> tickets);

  bool Accepts(const std::string& account, const std::string& ticket) const;

 private:
  enum class Kind { AnyNonEmpty, Single, PerAccount };
  Kind kind_ = Kind::AnyNonEmpty;
  std::string single_;
  std::map<std::string, std::string> perAccount_;
};

// A tickets file: one "account ticket" pair per line, separated by blanks; empty lines and lines
// starting with '#' are skipped. Returns false with a message naming the line on a bad line.
bool ParseTickets(const std::string& text, std::map<std::string, std::string>* tickets,
                  std::string* error);

}  // namespace tobrin::server
