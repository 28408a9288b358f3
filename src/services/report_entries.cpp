#include "services/report_entries.h"

#include <cstdlib>

#include "screen/number_format.h"

namespace {

// Every entry's names are right-aligned in this many columns: the table's
// name length.
constexpr int NameWidth = 20;
constexpr char EndOfTextMark = 26;

// The four search lines are shared by the writer and EnhancedSearch. The opening has one blank and
// 51 dashes, the closing three blanks and 48, so neither can be taken for the other.
const std::string SearchOpening = " " + std::string(51, '-');
const std::string SearchColumns = "  WP->int. p.  interm. point  WP->target  ID#  Name";
const std::string PointClosing = "   " + std::string(48, '.');
const std::string SearchClosing = "   " + std::string(48, '-');

// Builds an entry's bytes with the screen's number rules.
class EntryWriter {
 public:
  EntryWriter& Text(std::string_view text) {
    out_ += text;
    return *this;
  }
  EntryWriter& Int(long long value, int width) { return Text(FormatInt(value, width)); }
  // A coordinate pair: "(", x, ";", y, ")", each right-aligned in `width`
  // columns.
  EntryWriter& Point(const MapPoint& p, int width) {
    // With width 4, x = 12 and y = -5 give "(  12;  -5)". Cursor::Int skips leading blanks, so the
    // reader takes points of any width alike.
    return Text("(").Int(p.X, width).Text(";").Int(p.Y, width).Text(")");
  }
  // A distance in LY: one decimal in four columns.
  EntryWriter& Distance(long double value) {
    // Only one decimal survives: 12.34 is written as "12.3 LY", so an entry read back need not
    // compare equal to the one written.
    return Text(FormatReal(value, 4, 1)).Text(" LY");
  }
  EntryWriter& Ln() { return Text("\r\n"); }
  // Moves the string out, so it must be the last call on a writer.
  std::string Done() { return std::move(out_); }

 private:
  std::string out_;
};

void WriteRoute(EntryWriter& w, std::string_view label, const DoubleJumpRoute& r) {
  w.Text(label).Text("1st WP: ").Point(r.FirstWaypoint, 4).Text(" via ").Point(r.Intermediate, 4);
  w.Text(" 2nd WP: ").Point(r.SecondWaypoint, 4).Ln();
}

}  // namespace

std::string EntryText(const MainRouteEntry& e) {
  EntryWriter w;
  w.Text("*Position: ").Point(e.Location, 4).Text(" Destination: ").Point(e.Destination, 4);
  w.Text(" Distance: ").Distance(e.Distance).Ln();
  for (const MainRouteEntry::Jump& jump : e.Jumps)
    w.Text("  jump p.: ").Point(jump.JumpPoint, 4).Text("   way point: ").Point(jump.Waypoint, 4).Ln();
  // The extra line end leaves an empty line after the entry; ReportReader::Read passes over it
  // without counting it.
  return w.Ln().Done();
}

std::string EntryText(const DirectJumpEntry& e) {
  EntryWriter w;
  w.Text("* Hyperjump with given waypoint ").Point(e.Waypoint, 4).Text(":").Ln();
  w.Text("     Position: ").Point(e.Location, 4).Text(" Destination: ").Point(e.Landing, 4);
  w.Text(" Distance: ").Distance(e.Distance).Ln();
  return w.Ln().Done();
}

std::string EntryText(const TowardsTargetEntry& e) {
  EntryWriter w;
  w.Text("*Hyperjump in the direction of ").Point(e.Target, 4).Text(":").Ln();
  w.Text("     position: ").Point(e.Location, 4).Text(" way point: ").Point(e.Waypoint, 4);
  // Here "destination" names the landing point, not the target.
  w.Text(" destination: ").Point(e.Landing, 4).Ln();
  w.Text("     distance to target: ").Distance(e.Distance).Ln();
  return w.Ln().Done();
}

std::string EntryText(const DoubleJumpEntry& e) {
  EntryWriter w;
  w.Text("*Double jump from ").Point(e.Location, 4).Text(" to ").Point(e.Destination, 4);
  w.Text(" Distance: ").Distance(e.Distance).Ln();
  WriteRoute(w, "   a) ", e.Mirror);
  WriteRoute(w, "   b) ", e.Found);
  // No empty line after this entry.
  return w.Done();
}

std::string EntryText(const ExactJumpEntry& e) {
  EntryWriter w;
  w.Text("*Direct jump from ").Point(e.Location, 4).Text(" to ").Point(e.Destination, 4);
  w.Text(" way point: ").Point(e.Waypoint, 4).Text(" ").Ln();
  return w.Ln().Done();
}

std::string EntryText(const ReachablePlanetsEntry& e) {
  EntryWriter w;
  for (const ReachablePlanetEntry& p : e.Planets) {
    w.Text("*direct jump from ").Point(p.Location, 4).Text(" to planet (").Int(p.PlanetId, 3);
    w.Text(") ").Text(FormatText(p.Name, NameWidth)).Ln();
    // No line end here: the next planet's "*direct jump from " follows on the same line, and
    // ReachablePlanets relies on that to tell whether the list goes on. An empty list gives a bare
    // line end, which reads back as no entry at all.
    w.Text("    way point: ").Point(p.Waypoint, 0);
  }
  return w.Ln().Done();
}

std::string EntryText(const EnhancedSearchEntry& e) {
  EntryWriter w;
  w.Text(SearchOpening).Ln();
  w.Text("*Enhanced double jump from ").Point(e.Location, 0).Text(" to ").Point(e.Destination, 0);
  w.Text(":").Ln();
  w.Text(SearchColumns).Ln();
  for (const IntermediatePointEntry& point : e.Points) {
    for (const SearchTarget& t : point.Targets) {
      // Approach and point are repeated in the row of each target; the reader checks that the rows
      // of one block agree on them.
      w.Text(" ").Point(point.Approach, 4).Text("   ").Point(point.Point, 4).Text("   ");
      w.Point(t.Waypoint, 0).Text(" ").Int(t.PlanetId, 3).Text(" ").Text(t.Name).Ln();
    }
    w.Text(PointClosing).Ln();
  }
  return w.Text(SearchClosing).Ln().Done();
}

namespace {

// Reads an entry from left to right over the whole text, so that a line end
// inside a name is only a byte of the name: literal text, numbers
// right-aligned in their columns (leading blanks allowed), points "(x;y)",
// line ends (CR LF or LF).
class Cursor {
 public:
  Cursor(std::string_view text, size_t at) : text_(text), at_(at) {}

  size_t At() const { return at_; }
  bool AtEnd() const { return at_ >= text_.size(); }
  // substr throws when at_ lies past the end. That cannot happen, because the cursor moves only
  // over bytes it has matched and Name checks the length before it places a cursor.
  bool StartsWith(std::string_view s) const { return text_.substr(at_).starts_with(s); }

  bool Text(std::string_view s) {
    if (!StartsWith(s)) return false;
    at_ += s.size();
    return true;
  }
  // Blanks may stand before the sign but not after it. A failed read can leave the cursor moved,
  // so callers give up their whole cursor on false.
  bool Int(int* value) {
    while (!AtEnd() && text_[at_] == ' ') ++at_;
    const bool negative = Text("-");
    if (AtEnd() || !IsDigit(text_[at_])) return false;
    long long v = 0;
    while (!AtEnd() && IsDigit(text_[at_])) {
      v = v * 10 + (text_[at_] - '0');
      // Checked after each digit, so v cannot overflow however long the run of digits is: "40000"
      // passes 4, 40, 400 and 4000 and is refused at 40000.
      if (v > 32768) return false;  // the program writes 16-bit values
      ++at_;
    }
    *value = static_cast<int>(negative ? -v : v);
    return true;
  }
  // A distance as the entries write it: blanks, digits, one decimal, " LY".
  bool Distance(long double* value) {
    while (!AtEnd() && text_[at_] == ' ') ++at_;
    // The number starts after the blanks; the part from here to the last decimal is copied into a
    // string because strtold needs a terminated one.
    const size_t start = at_;
    Text("-");
    if (!Digits() || !Text(".") || !Digits()) return false;
    *value = std::strtold(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
    return Text(" LY");
  }
  bool Point(MapPoint* p) { return Text("(") && Int(&p->X) && Text(";") && Int(&p->Y) && Text(")"); }
  // A line end, or the end of the text (a report cut after its last line).
  bool LineEnd() { return AtEnd() || Text("\r\n") || Text("\n"); }
  bool AtLineEnd() const { return AtEnd() || StartsWith("\r\n") || StartsWith("\n"); }
  // A planet's name and the line end after it, when what follows that line
  // end reads as `follows` says. The program writes the table's 20 bytes,
  // which are tried first; other lengths (a name shortened by hand) only
  // after them.
  template <class Follows>
  bool Name(std::string* name, Follows&& follows) {
    constexpr size_t LongestName = 80;
    // Takes `length` bytes as the name if a line end and the expected next text come after them.
    // The cursor and *name change only on success, so the next length starts from the same place.
    auto tryLength = [&](size_t length) {
      if (at_ + length > text_.size()) return false;
      Cursor after(text_, at_ + length);
      if (!(after.Text("\r\n") || after.Text("\n")) || !follows(after)) return false;
      *name = std::string(text_.substr(at_, length));
      at_ = after.at_;
      return true;
    };
    // Trying the full width first keeps a line end inside a 20-byte name from ending it early; the
    // loop below would stop at the shortest length that fits.
    if (tryLength(NameWidth)) return true;
    for (size_t length = 0; length <= LongestName; ++length)
      if (length != NameWidth && tryLength(length)) return true;
    return false;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  bool Digits() {
    // At most 24 digits are taken, and a 25th makes the number fail instead of being cut.
    const size_t start = at_;
    while (!AtEnd() && IsDigit(text_[at_]) && at_ - start < 24) ++at_;
    return at_ > start && (AtEnd() || !IsDigit(text_[at_]));
  }

  std::string_view text_;
  size_t at_;
};

class ReportReader {
 public:
  explicit ReportReader(std::string_view text) : text_(text) {
    while (!text_.empty() && text_.back() == EndOfTextMark) text_.remove_suffix(1);
  }

  ReportContents Read() {
    // Each pass moves at_ forward, by a line end, a whole entry or the rest of an unknown line, so
    // the loop ends. The entry openings all differ, "*Direct jump" and "*direct jump" by case
    // alone, so at most one reader can match and their order does not matter.
    while (at_ < text_.size()) {
      Cursor blank(text_, at_);
      if (blank.LineEnd()) {
        at_ = blank.At();
        continue;
      }
      if (!(MainRoute() || DirectJump() || TowardsTarget() || DoubleJump() || ExactJump() ||
            ReachablePlanets() || EnhancedSearch())) {
        // Only the first line of a damaged entry is skipped and the next line is tried afresh. A
        // double jump with a broken b) route therefore counts as three unknown lines.
        ++out_.UnknownLines;
        const size_t end = text_.find('\n', at_);
        at_ = end == std::string_view::npos ? text_.size() : end + 1;
      }
    }
    // Moves the result out, so a reader serves for one Read.
    return std::move(out_);
  }

 private:
  // at_ changes only here and in Read, so a reader that returns false leaves the position as it
  // was for the next one.
  bool Accept(const Cursor& c) {
    at_ = c.At();
    return true;
  }
  // Keeps an entry read up to `c`.
  template <class Entry>
  bool Keep(std::vector<Entry>& entries, Entry entry, const Cursor& c) {
    entries.push_back(std::move(entry));
    return Accept(c);
  }

  bool MainRoute() {
    MainRouteEntry e;
    Cursor c(text_, at_);
    if (!(c.Text("*Position: ") && c.Point(&e.Location) && c.Text(" Destination: ") &&
          c.Point(&e.Destination) && c.Text(" Distance: ") && c.Distance(&e.Distance) &&
          c.LineEnd()))
      return false;
    for (;;) {
      // Each jump line is tried on a copy, so c stays behind the last complete jump when the next
      // line is something else.
      Cursor line = c;
      MainRouteEntry::Jump j;
      if (!(line.Text("  jump p.: ") && line.Point(&j.JumpPoint) && line.Text("   way point: ") &&
            line.Point(&j.Waypoint) && line.LineEnd()))
        break;
      e.Jumps.push_back(j);
      c = line;
    }
    // A position line with no jump under it is no main route, and Read counts it as unknown.
    if (e.Jumps.empty()) return false;
    return Keep(out_.MainRoutes, std::move(e), c);
  }

  bool DirectJump() {
    DirectJumpEntry e;
    Cursor c(text_, at_);
    if (!(c.Text("* Hyperjump with given waypoint ") && c.Point(&e.Waypoint) && c.Text(":") &&
          c.LineEnd() && c.Text("     Position: ") && c.Point(&e.Location) &&
          c.Text(" Destination: ") && c.Point(&e.Landing) && c.Text(" Distance: ") &&
          c.Distance(&e.Distance) && c.LineEnd()))
      return false;
    return Keep(out_.DirectJumps, std::move(e), c);
  }

  bool TowardsTarget() {
    TowardsTargetEntry e;
    Cursor c(text_, at_);
    if (!(c.Text("*Hyperjump in the direction of ") && c.Point(&e.Target) && c.Text(":") &&
          c.LineEnd() && c.Text("     position: ") && c.Point(&e.Location) &&
          c.Text(" way point: ") && c.Point(&e.Waypoint) && c.Text(" destination: ") &&
          c.Point(&e.Landing) && c.LineEnd() && c.Text("     distance to target: ") &&
          c.Distance(&e.Distance) && c.LineEnd()))
      return false;
    return Keep(out_.TowardsTargets, std::move(e), c);
  }

  static bool Route(Cursor& c, std::string_view label, DoubleJumpRoute* r) {
    return c.Text(label) && c.Text("1st WP: ") && c.Point(&r->FirstWaypoint) && c.Text(" via ") &&
           c.Point(&r->Intermediate) && c.Text(" 2nd WP: ") && c.Point(&r->SecondWaypoint) &&
           c.LineEnd();
  }

  bool DoubleJump() {
    DoubleJumpEntry e;
    Cursor c(text_, at_);
    if (!(c.Text("*Double jump from ") && c.Point(&e.Location) && c.Text(" to ") &&
          c.Point(&e.Destination) && c.Text(" Distance: ") && c.Distance(&e.Distance) &&
          c.LineEnd() && Route(c, "   a) ", &e.Mirror) && Route(c, "   b) ", &e.Found)))
      return false;
    return Keep(out_.DoubleJumps, std::move(e), c);
  }

  bool ExactJump() {
    ExactJumpEntry e;
    Cursor c(text_, at_);
    // The blank before the line end is part of the entry; a report whose trailing blanks were
    // stripped no longer matches here.
    if (!(c.Text("*Direct jump from ") && c.Point(&e.Location) && c.Text(" to ") &&
          c.Point(&e.Destination) && c.Text(" way point: ") && c.Point(&e.Waypoint) &&
          c.Text(" ") && c.LineEnd()))
      return false;
    return Keep(out_.ExactJumps, std::move(e), c);
  }

  // One planet after the other; each way point is followed by the next
  // planet's line or by the line end that closes the list.
  bool ReachablePlanets() {
    const std::string_view head = "*direct jump from ";
    const std::string_view tail = "    way point: (";
    Cursor c(text_, at_);
    // Collected apart from out_ until the closing line end is found, so a list with one broken
    // planet adds none of its planets.
    std::vector<ReachablePlanetEntry> planets;
    do {
      ReachablePlanetEntry e;
      if (!(c.Text(head) && c.Point(&e.Location) && c.Text(" to planet (") &&
            c.Int(&e.PlanetId) && c.Text(") ") &&
            c.Name(&e.Name, [&](const Cursor& after) { return after.StartsWith(tail); }) &&
            c.Text("    way point: ") && c.Point(&e.Waypoint)))
        return false;
      planets.push_back(e);
    } while (c.StartsWith(head));
    if (!c.LineEnd()) return false;
    out_.ReachablePlanets.insert(out_.ReachablePlanets.end(), planets.begin(), planets.end());
    return Accept(c);
  }

  // Opening line, head, column line, the points' rows each closed by a
  // dotted line, and the closing dashed line.
  bool EnhancedSearch() {
    EnhancedSearchEntry e;
    Cursor c(text_, at_);
    if (!(c.Text(SearchOpening) && c.LineEnd() && c.Text("*Enhanced double jump from ") &&
          c.Point(&e.Location) && c.Text(" to ") && c.Point(&e.Destination) && c.Text(":") &&
          c.LineEnd() && c.Text(SearchColumns) && c.LineEnd()))
      return false;
    // Takes the cursor by value, so it looks ahead without moving the caller's.
    auto closes = [](Cursor line, const std::string& closing) {
      return line.Text(closing) && line.AtLineEnd();
    };
    IntermediatePointEntry point;
    // The rows do not hold the course, so it is copied from the head once and stays in `point`
    // while the targets and coordinates are reset after each dotted line.
    point.Location = e.Location;
    point.Destination = e.Destination;
    for (;;) {
      if (c.AtEnd()) return false;  // no closing line
      if (closes(c, SearchClosing)) {
        c.Text(SearchClosing);
        c.LineEnd();
        break;
      }
      if (closes(c, PointClosing)) {
        c.Text(PointClosing);
        c.LineEnd();
        e.Points.push_back(point);
        point.Targets.clear();
        point.Approach = point.Point = MapPoint{};
        continue;
      }
      MapPoint approach, at;
      SearchTarget target;
      if (!(c.Text(" ") && c.Point(&approach) && c.Text("   ") && c.Point(&at) && c.Text("   ") &&
            c.Point(&target.Waypoint) && c.Text(" ") && c.Int(&target.PlanetId) && c.Text(" ") &&
            c.Name(&target.Name, [&](const Cursor& after) {
              // A name must be followed by another row, which starts with " (", or by the dotted
              // line. The closing dashed line therefore cannot come straight after a row, and no
              // targets are left over when the loop ends.
              return after.StartsWith(" (") || closes(after, PointClosing);
            })))
        return false;
      // The first row of a block sets its point; a later row with other coordinates makes the
      // whole search fail.
      if (!point.Targets.empty() && !(point.Point == at && point.Approach == approach))
        return false;
      point.Approach = approach;
      point.Point = at;
      point.Targets.push_back(target);
    }
    // Has to run before e is moved into EnhancedSearches. Points without targets stay in the
    // search itself but are left out of this list.
    for (const IntermediatePointEntry& p : e.Points)
      if (!p.Targets.empty()) out_.IntermediatePoints.push_back(p);
    out_.EnhancedSearches.push_back(std::move(e));
    return Accept(c);
  }

  std::string_view text_;
  size_t at_ = 0;
  ReportContents out_;
};

}  // namespace

// Names are copied into strings, so the result does not depend on `text` after the call.
ReportContents ReadReport(std::string_view text) { return ReportReader(text).Read(); }
