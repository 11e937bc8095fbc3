/*
 * Decides whether a login account and ticket pair is accepted, under one of three policies built
 * by the default constructor or the two factories. It also turns a tickets file's text into the
 * account-to-ticket map that the per-account policy holds. Every ticket comparison goes through
 * SameSecret, which always walks the longer string in full.
 */
#include "tools/server/Tickets.h"

#include <sstream>

namespace tobrin::server {

namespace {

// Differences are OR-ed into one byte instead of returning at the first mismatch, so the loop
// length depends only on the longer size. A length difference sets diff to 1 up front, and the
// shorter string is padded with zeros.
bool SameSecret(const std::string& a, const std::string& b) {
  unsigned char diff = a.size() == b.size() ? 0 : 1;
  size_t n = std::max(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    unsigned char y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    diff |= static_cast<unsigned char>(x ^ y);
  }
  return diff == 0;
}

}  // namespace

TicketPolicy TicketPolicy::Single(std::string ticket) {
  TicketPolicy p;
  p.kind_ = Kind::Single;
  p.single_ = std::move(ticket);
  return p;
}

TicketPolicy TicketPolicy::PerAccount(std::map<std::string, std::string> tickets) {
  TicketPolicy p;
  p.kind_ = Kind::PerAccount;
  p.perAccount_ = std::move(tickets);
  return p;
}

bool TicketPolicy::Accepts(const std::string& account, const std::string& ticket) const {
  // An empty account or ticket is refused under every kind, which is why AnyNonEmpty only needs to
  // return true.
  if (account.empty() || ticket.empty()) return false;
  switch (kind_) {
    case Kind::AnyNonEmpty:
      return true;
    case Kind::Single:
      return SameSecret(ticket, single_);
    case Kind::PerAccount: {
      auto it = perAccount_.find(account);
      // An account that is missing from the map is refused without any comparison.
      return it != perAccount_.end() && SameSecret(ticket, it->second);
    }
  }
  return false;
}

bool ParseTickets(const std::string& text, std::map<std::string, std::string>* tickets,
                  std::string* error) {
  std::istringstream in(text);
  std::string line;
  // number counts every line read, skipped ones included, so the error names the file's own line.
  // A repeated account keeps its last ticket.
  for (int number = 1; std::getline(in, line); ++number) {
    // Strips a CRLF ending so the ticket does not carry a trailing carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream fields(line);
    std::string account, ticket, extra;
    // A blank or whitespace-only line fails the first read and is skipped, as is a line whose
    // first field begins with '#'.
    if (!(fields >> account) || account[0] == '#') continue;
    // Exactly two fields are required. For example, "bob abc def" fails on the extra field, and a
    // 17-character account fails on length. The map keeps any pairs from the lines before the bad
    // one.
    if (!(fields >> ticket) || (fields >> extra) || account.size() > 16) {
      *error = "tickets file line " + std::to_string(number) +
               ": expected an account id (at most 16 characters) and a ticket";
      return false;
    }
    (*tickets)[account] = ticket;
  }
  return true;
}

}  // namespace tobrin::server
