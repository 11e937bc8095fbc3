/*
 * Writes a SavedTable as a text file and reads it back. FormatSavedTable writes a header line,
 * then one record per line, each starting with a keyword, and finishes with "end". Texts are
 * escaped by Word so each is a single word. ParseSavedTable splits every line into words through
 * Record, which checks each field's form and range in order. Every word must be consumed, and
 * duplicate seats, bots, accounts, hands and deals are refused. Records may appear in any order,
 * except that dealt and action records need an earlier hand record. The result reaches out only if
 * the whole file parses.
 */
#include "tools/server/SavedTable.h"

#include <charconv>
#include <sstream>

#include "tools/server/Table.h"  // Printable

namespace tobrin::server {

namespace {

// Compared byte for byte with the whole first line, so a trailing space or carriage return makes
// the file unreadable.
constexpr const char* kHeader = "tobrin-server-state 1";

// Texts are one word each: bytes that would split or end a word (and the escape characters
// themselves) are written as %XX; an empty text is "~".
std::string Word(const std::string& text) {
  // Words are split on whitespace, so an empty text cannot be written as nothing; hence "~". A "~"
  // inside a text is escaped, so only a lone "~" means empty. For example, "a b%" becomes
  // "a%20b%25".
  if (text.empty()) return "~";
  std::string out;
  for (unsigned char c : text) {
    // Bytes 0x80 and above, such as those in UTF-8 text, pass through unescaped.
    if (c <= 0x20 || c == 0x7F || c == '%' || c == '~') {
      static const char kHex[] = "0123456789ABCDEF";
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

// Only uppercase digits are accepted, which is what Word writes; "%2f" is refused.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reverses Word. A "~" within a longer word, or a "%" without two hex digits after it, fails: for
// "%4", i + 2 equals the size. On failure, text may already hold part of the result.
bool Unword(const std::string& word, std::string* text) {
  text->clear();
  if (word == "~") return true;
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '~') return false;
    if (word[i] != '%') {
      text->push_back(word[i]);
      continue;
    }
    if (i + 2 >= word.size()) return false;
    int hi = HexDigit(word[i + 1]);
    int lo = HexDigit(word[i + 2]);
    if (hi < 0 || lo < 0) return false;
    text->push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return true;
}

// Empty, and any value outside the enum, are written as "empty".
const char* KindName(SeatKind kind) {
  switch (kind) {
    case SeatKind::Bot:
      return "bot";
    case SeatKind::Person:
      return "person";
    case SeatKind::Empty:
      break;
  }
  return "empty";
}

// Writes the thirteen profile fields in the order ProfileFields reads them back; numbers need no
// escaping.
std::string ProfileWords(const Profile& p) {
  std::ostringstream s;
  s << Word(p.account) << ' ' << Word(p.nickname) << ' ' << Word(p.figure) << ' '
    << static_cast<int>(p.sex) << ' ' << Word(p.location) << ' ' << Word(p.title) << ' ' << p.points
    << ' ' << p.credit << ' ' << p.coins << ' ' << p.logins << ' ' << p.disconnects << ' ' << p.wins
    << ' ' << p.losses;
  return s.str();
}

// One record: its words, read from the front.
class Record {
 public:
  // words_[0] is the keyword, so reading starts at next_ = 1.
  explicit Record(const std::string& line) {
    std::istringstream in(line);
    std::string w;
    while (in >> w) words_.push_back(w);
  }
  // Valid only on a non-empty record; ParseSavedTable checks Empty first.
  const std::string& Keyword() const { return words_.front(); }
  bool Empty() const { return words_.empty(); }
  // Counts the words not yet read. ParseSavedTable requires 0 after each record, which rejects
  // extra trailing words.
  size_t Left() const { return words_.size() > next_ ? words_.size() - next_ : 0; }

  // Parses into T itself, so a word that overflows T fails. Each call consumes a word, even when
  // it fails.
  template <typename T>
  bool Number(T lo, T hi, T* out) {
    if (next_ >= words_.size()) return false;
    const std::string& w = words_[next_++];
    T v{};
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return false;
    *out = v;
    return true;
  }
  // Only "0" or "1" is accepted.
  bool Flag(bool* out) {
    int v = 0;
    if (!Number(0, 1, &v)) return false;
    *out = v == 1;
    return true;
  }
  bool Text(std::string* out) { return next_ < words_.size() && Unword(words_[next_++], out); }
  // Takes the word raw, without unescaping.
  bool Name(std::string* out) {
    if (next_ >= words_.size()) return false;
    *out = words_[next_++];
    return true;
  }
  // The id must be in 1..52 and must also be accepted by CardFromId.
  bool CardById(Card* card) {
    int id = 0;
    return Number(1, 52, &id) && CardFromId(static_cast<uint8_t>(id), card);
  }
  // Reads fields in the order ProfileWords writes them and stops at the first failure. sex is
  // narrowed even on failure, but the caller then discards the profile.
  bool ProfileFields(Profile* p) {
    int sex = 0;
    bool ok =
        Text(&p->account) && Text(&p->nickname) && Text(&p->figure) && Number(0, 1, &sex) &&
        Text(&p->location) && Text(&p->title) && Number<uint64_t>(0, UINT64_MAX, &p->points) &&
        Number<uint64_t>(0, UINT64_MAX, &p->credit) && Number<uint64_t>(0, UINT64_MAX, &p->coins) &&
        Number(0, INT32_MAX, &p->logins) && Number(0, INT32_MAX, &p->disconnects) &&
        Number(0, INT32_MAX, &p->wins) && Number(0, INT32_MAX, &p->losses);
    p->sex = static_cast<uint8_t>(sex);
    return ok;
  }

 private:
  std::vector<std::string> words_;
  size_t next_ = 1;
};

}  // namespace

// All four seats are always written. A bot is written only where its seat has one. The hand, deal
// and action records appear only while a hand is in progress, with actions in the order they
// happened.
std::string FormatSavedTable(const SavedTable& t) {
  std::ostringstream s;
  s << kHeader << '\n';
  s << "token " << t.token << '\n';
  s << "generator " << t.generator << '\n';
  s << "hands-played " << t.handsPlayed << '\n';
  s << "game-id " << t.gameId << '\n';
  for (const Profile& p : t.accounts) s << "account " << ProfileWords(p) << '\n';
  for (int seat = 0; seat < 4; ++seat) {
    if (t.bots[seat]) s << "bot " << seat << ' ' << ProfileWords(*t.bots[seat]) << '\n';
  }
  for (int seat = 0; seat < 4; ++seat) {
    const SavedSeat& st = t.seats[seat];
    s << "seat " << seat << ' ' << KindName(st.kind) << ' ' << Word(st.account) << ' '
      << (st.ready ? 1 : 0) << ' ' << (st.departed ? 1 : 0) << '\n';
  }
  if (t.hand) {
    const SavedHand& h = *t.hand;
    s << "hand " << h.gameId << ' ' << h.opener << ' ' << (h.anySeven ? 1 : 0) << '\n';
    for (int seat = 0; seat < 4; ++seat) {
      s << "dealt " << seat;
      for (Card c : h.dealt[seat]) s << ' ' << static_cast<int>(CardId(c));
      s << '\n';
    }
    for (const Action& a : h.actions) {
      s << "action " << a.seat << ' ' << (a.kind == ActionKind::Play ? "play" : "cover") << ' '
        << static_cast<int>(CardId(a.card)) << '\n';
    }
  }
  s << "end\n";
  return s.str();
}

bool ParseSavedTable(const std::string& text, SavedTable* out, std::string* error) {
  SavedTable t;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool ended = false;
  // Marks seats already given a record, so a second record for the same seat is refused.
  std::array<bool, 4> seatListed{};
  auto fail = [&](const std::string& why) {
    *error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  if (!std::getline(in, line) || line != kHeader) {
    *error = "not a tobrin-server state file";
    return false;
  }
  number = 1;
  while (std::getline(in, line)) {
    ++number;
    Record r(line);
    // Blank lines are skipped anywhere, even after "end".
    if (r.Empty()) continue;
    if (ended) return fail("text after the end");
    const std::string key = r.Keyword();
    bool ok = true;
    if (key == "token") {
      ok = r.Number<uint16_t>(0, UINT16_MAX, &t.token);
    } else if (key == "generator") {
      // The rest of the line as it stands: the generator reads it back itself.
      const size_t at = line.find(' ');
      if (at == std::string::npos) return fail("bad generator record");
      t.generator = line.substr(at + 1);
      continue;
    } else if (key == "hands-played") {
      ok = r.Number(0, INT32_MAX, &t.handsPlayed);
    } else if (key == "game-id") {
      ok = r.Number<uint32_t>(0, UINT32_MAX, &t.gameId);
    } else if (key == "account") {
      Profile p;
      ok = r.ProfileFields(&p);
      // Accounts are keyed by account id; a repeated id fails the whole file.
      for (const Profile& other : t.accounts)
        if (ok && other.account == p.account) return fail("account listed twice");
      t.accounts.push_back(p);
    } else if (key == "bot") {
      int seat = 0;
      Profile p;
      // An occupied seat is refused before its profile is read.
      ok = r.Number(0, 3, &seat) && !t.bots[seat] && r.ProfileFields(&p);
      if (ok) t.bots[seat] = p;
    } else if (key == "seat") {
      int seat = 0;
      std::string kind;
      SavedSeat st;
      ok = r.Number(0, 3, &seat) && r.Name(&kind) && r.Text(&st.account) && r.Flag(&st.ready) &&
           r.Flag(&st.departed);
      if (ok && kind == "empty")
        st.kind = SeatKind::Empty;
      else if (ok && kind == "bot")
        st.kind = SeatKind::Bot;
      else if (ok && kind == "person")
        st.kind = SeatKind::Person;
      else
        ok = false;
      // seat is in 0..3 whenever ok still holds, so indexing here is in range.
      ok = ok && !seatListed[seat];
      if (ok) t.seats[seat] = st;
      if (ok) seatListed[seat] = true;
    } else if (key == "hand") {
      SavedHand h;
      // The game id must be at least 1, and only one hand record is allowed.
      ok = !t.hand && r.Number<uint32_t>(1, UINT32_MAX, &h.gameId) && r.Number(0, 3, &h.opener) &&
           r.Flag(&h.anySeven);
      if (ok) t.hand = h;
    } else if (key == "dealt") {
      int seat = 0;
      // Needs an earlier hand record. Each seat may be dealt only once, and the record must hold
      // exactly 13 card words.
      ok = t.hand && r.Number(0, 3, &seat) && t.hand->dealt[seat].empty() && r.Left() == 13;
      for (int i = 0; ok && i < 13; ++i) {
        Card c;
        ok = r.CardById(&c);
        t.hand->dealt[seat].push_back(c);
      }
    } else if (key == "action") {
      Action a;
      std::string kind;
      ok = t.hand && r.Number(0, 3, &a.seat) && r.Name(&kind) &&
           (kind == "play" || kind == "cover") && r.CardById(&a.card);
      // Set even when ok is false; the action is then discarded.
      a.kind = kind == "cover" ? ActionKind::Cover : ActionKind::Play;
      if (ok) t.hand->actions.push_back(a);
    } else if (key == "end") {
      ended = true;
    } else {
      return fail("unknown record '" + Printable(key) + "'");
    }
    // Any failed field or unread word rejects the record.
    if (!ok || r.Left() != 0) return fail("bad " + key + " record");
  }
  // A file cut short before "end" is refused, even if every line so far was valid.
  if (!ended) return fail("the file ends early");
  if (t.generator.empty()) return fail("no generator record");
  // A hand must have all four deals, though the deal records may appear anywhere after the hand
  // record.
  if (t.hand) {
    for (const auto& cards : t.hand->dealt)
      if (cards.size() != 13) return fail("the hand lacks a seat's deal");
  }
  *out = std::move(t);
  return true;
}

}  // namespace tobrin::server
