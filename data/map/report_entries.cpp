/*
 * Turns the text of a report into lists of typed entries. The text is first cut into logical
 * lines; the parser then offers its current position to one matcher per kind of entry. A matcher
 * reads ahead without moving, and only after a complete match does it append to the result and
 * advance the position past its lines. A line that no matcher takes is counted as unknown and
 * skipped, so parsing resumes at the next line.
 */
#include "map/report_entries.h"

#include <cctype>
#include <string_view>

namespace {

// Reads one line from left to right: literal text, numbers right-aligned in
// their columns (leading blanks allowed) and points "(x;y)".
class LineReader {
 public:
  // Holds a view, so the line must outlive the reader. The steps are meant to be chained with &&:
  // a failed step may have consumed part of the line, and the reader is then given up.
  explicit LineReader(std::string_view line) : rest_(line) {}

  bool Text(std::string_view text) {
    // substr shortens itself at the end of the line, so a line that is too short compares as
    // different.
    if (rest_.substr(0, text.size()) != text) return false;
    rest_.remove_prefix(text.size());
    return true;
  }
  bool Int(int* value) {
    while (!rest_.empty() && rest_.front() == ' ') rest_.remove_prefix(1);
    bool negative = false;
    if (!rest_.empty() && rest_.front() == '-') {
      negative = true;
      rest_.remove_prefix(1);
    }
    if (rest_.empty() || !std::isdigit(static_cast<unsigned char>(rest_.front()))) return false;
    long long v = 0;
    while (!rest_.empty() && std::isdigit(static_cast<unsigned char>(rest_.front()))) {
      v = v * 10 + (rest_.front() - '0');
      // Tested after each digit, so a long run of digits stops before it can overflow. The bound
      // is 32768, not 32767, because the sign is applied later and -32768 must pass.
      if (v > 32768) return false;  // the program writes 16-bit values
      rest_.remove_prefix(1);
    }
    *value = static_cast<int>(negative ? -v : v);
    return true;
  }
  // Checks the form of a distance and drops its digits: "12.5" is read as 12, a point and 5.
  bool Real() {
    int whole = 0, fraction = 0;
    return Int(&whole) && Text(".") && Int(&fraction);
  }
  bool Point(MapPoint* p) { return Text("(") && Int(&p->X) && Text(";") && Int(&p->Y) && Text(")"); }
  // The rest of the line, whatever it is (a planet's name).
  bool Any() {
    // Emptying the view makes this step succeed on an empty rest too, and no End is needed after
    // it.
    rest_ = {};
    return true;
  }
  bool End() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The report's lines without their ends. The reverse check writes each
// planet's way point and the next planet's entry on one line: they are split
// into two here.
std::vector<std::string> LogicalLines(std::string text) {
  while (!text.empty() && (text.back() == '\x1a')) text.pop_back();
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its line feed.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string runOn = ")*direct jump from (";
    size_t at;
    // "    way point: (10;20)*direct jump from (..." is cut behind the first ")": the way point
    // line is stored, and the rest, starting with "*direct", becomes the current line. That rest
    // no longer begins with the way point text, so the loop then ends.
    while (line.rfind("    way point: (", 0) == 0 && (at = line.find(runOn)) != std::string::npos) {
      lines.push_back(line.substr(0, at + 1));
      line = line.substr(at + 1);
    }
    lines.push_back(line);
    // After a final line feed this equals the text's size, so no extra empty line is added.
    start = end + 1;
  }
  return lines;
}

// Owns the logical lines, so the views that Line hands to the readers stay good for the whole
// parse. `at_` is the first line not yet consumed.
class ReportParser {
 public:
  explicit ReportParser(const std::string& text) : lines_(LogicalLines(text)) {}

  ReportContents Parse() {
    while (at_ < lines_.size()) {
      const std::string& line = lines_[at_];
      if (line.empty()) {
        ++at_;
        continue;
      }
      // The || stops at the first matcher that succeeds, which has then already moved `at_`. The
      // head texts exclude one another, by case alone for "*Direct jump" and "*direct jump", so
      // the order of the calls does not affect the result.
      if (!(MainRoute() || DirectJump() || TowardsTarget() || DoubleJump() || ExactJump() ||
            ReachablePlanet() || EnhancedSearch())) {
        ++out_.UnknownLines;
        // Just one line is given up, so the later lines of a damaged entry are tried, and perhaps
        // counted, on their own.
        ++at_;
      }
    }
    return out_;
  }

 private:
  // The line `offset` lines ahead, or an empty one past the end.
  std::string_view Line(size_t offset = 0) const {
    // The empty line past the end matches none of the fixed texts, so an entry cut off by the end
    // of the report fails like a malformed one.
    return at_ + offset < lines_.size() ? std::string_view(lines_[at_ + offset]) : "";
  }

  bool MainRoute() {
    MainRouteEntry e;
    LineReader head(Line());
    if (!(head.Text("*Position: ") && head.Point(&e.Location) && head.Text(" Destination: ") &&
          head.Point(&e.Destination) && head.Text(" Distance: ") && head.Real() &&
          head.Text(" LY") && head.End()))
      return false;
    // `n` counts the lines of the entry with its head: three jump lines leave it at 4. The first
    // line of another form ends the route and is left for the next round of Parse.
    size_t n = 1;
    for (;; ++n) {
      LineReader jump(Line(n));
      MainRouteEntry::Jump j;
      if (!(jump.Text("  jump p.: ") && jump.Point(&j.JumpPoint) && jump.Text("   way point: ") &&
            jump.Point(&j.Waypoint) && jump.End()))
        break;
      e.Jumps.push_back(j);
    }
    // A head without a jump line is no route; since `at_` has not moved, it ends up as an unknown
    // line.
    if (e.Jumps.empty()) return false;
    out_.MainRoutes.push_back(e);
    at_ += n;
    return true;
  }

  bool DirectJump() {
    DirectJumpEntry e;
    LineReader head(Line()), body(Line(1));
    if (!(head.Text("* Hyperjump with given waypoint ") && head.Point(&e.Waypoint) &&
          head.Text(":") && head.End()))
      return false;
    if (!(body.Text("     Position: ") && body.Point(&e.Location) && body.Text(" Destination: ") &&
          body.Point(&e.Landing) && body.Text(" Distance: ") && body.Real() && body.Text(" LY") &&
          body.End()))
      return false;
    out_.DirectJumps.push_back(e);
    at_ += 2;
    return true;
  }

  bool TowardsTarget() {
    TowardsTargetEntry e;
    // All three lines must match before anything is stored; their readers are independent, so the
    // checks can run one after another.
    LineReader head(Line()), body(Line(1)), rest(Line(2));
    if (!(head.Text("*Hyperjump in the direction of ") && head.Point(&e.Target) && head.Text(":") &&
          head.End()))
      return false;
    if (!(body.Text("     position: ") && body.Point(&e.Location) && body.Text(" way point: ") &&
          body.Point(&e.Waypoint) && body.Text(" destination: ") && body.Point(&e.Landing) &&
          body.End()))
      return false;
    if (!(rest.Text("     distance to target: ") && rest.Real() && rest.Text(" LY") && rest.End()))
      return false;
    out_.TowardsTargets.push_back(e);
    at_ += 3;
    return true;
  }

  // Reads one of the two route lines, which differ only in their label. It may fill part of *r
  // before it fails, which does no harm as the caller then drops the whole entry.
  static bool DoubleJumpRouteLine(std::string_view line, std::string_view label,
                                  DoubleJumpRoute* r) {
    LineReader in(line);
    return in.Text(label) && in.Text("1st WP: ") && in.Point(&r->FirstWaypoint) &&
           in.Text(" via ") && in.Point(&r->Intermediate) && in.Text(" 2nd WP: ") &&
           in.Point(&r->SecondWaypoint) && in.End();
  }

  bool DoubleJump() {
    DoubleJumpEntry e;
    LineReader head(Line());
    if (!(head.Text("*Double jump from ") && head.Point(&e.Location) && head.Text(" to ") &&
          head.Point(&e.Destination) && head.Text(" Distance: ") && head.Real() &&
          head.Text(" LY") && head.End()))
      return false;
    if (!DoubleJumpRouteLine(Line(1), "   a) ", &e.Mirror) ||
        !DoubleJumpRouteLine(Line(2), "   b) ", &e.Found))
      return false;
    out_.DoubleJumps.push_back(e);
    at_ += 3;
    return true;
  }

  bool ExactJump() {
    ExactJumpEntry e;
    LineReader in(Line());
    // The line must end in exactly one blank after the way point; without it the match fails.
    if (!(in.Text("*Direct jump from ") && in.Point(&e.Location) && in.Text(" to ") &&
          in.Point(&e.Destination) && in.Text(" way point: ") && in.Point(&e.Waypoint) &&
          in.Text(" ") && in.End()))
      return false;
    out_.ExactJumps.push_back(e);
    at_ += 1;
    return true;
  }

  bool ReachablePlanet() {
    ReachablePlanetEntry e;
    LineReader head(Line()), tail(Line(1));
    // The planet is known by its id alone, and its name is passed over. The id is not checked
    // against a planet list here; a caller has to allow for unknown ones.
    if (!(head.Text("*direct jump from ") && head.Point(&e.Location) && head.Text(" to planet (") &&
          head.Int(&e.PlanetId) && head.Text(") ") && head.Any()))
      return false;
    // The End here relies on LogicalLines having cut off a following entry that ran on in the same
    // line.
    if (!(tail.Text("    way point: ") && tail.Point(&e.Waypoint) && tail.End())) return false;
    out_.ReachablePlanets.push_back(e);
    at_ += 2;
    return true;
  }

  // Head, column line, the records' rows each closed by a dotted line, and
  // the closing dashed line.
  bool EnhancedSearch() {
    if (Line() != " " + std::string(51, '-')) return false;
    MapPoint location, destination;
    LineReader head(Line(1));
    if (!(head.Text("*Enhanced double jump from ") && head.Point(&location) && head.Text(" to ") &&
          head.Point(&destination) && head.Text(":") && head.End()))
      return false;
    if (Line(2) != "  WP->int. p.  interm. point  WP->target  ID#  Name") return false;
    const std::string dotted = "   " + std::string(48, '.');
    const std::string closing = "   " + std::string(48, '-');
    // Finished records wait here until the closing line is found, so a block that fails halfway
    // adds nothing to the result.
    std::vector<IntermediatePointEntry> records;
    IntermediatePointEntry current;
    for (size_t n = 3;; ++n) {
      const std::string_view line = Line(n);
      if (at_ + n >= lines_.size()) return false;  // no closing line
      if (line == closing) {
        for (auto& r : records) out_.IntermediatePoints.push_back(r);
        at_ += n + 1;
        return true;
      }
      if (line == dotted) {
        // A record without targets has no row and cannot be placed.
        if (!current.Targets.empty()) records.push_back(current);
        // Starts afresh, so that the next record may have another point and approach.
        current = IntermediatePointEntry{};
        continue;
      }
      LineReader row(line);
      MapPoint approach, point;
      IntermediatePointEntry::Target target;
      if (!(row.Text(" ") && row.Point(&approach) && row.Text("   ") && row.Point(&point) &&
            row.Text("   ") && row.Point(&target.Waypoint) && row.Text(" ") &&
            row.Int(&target.PlanetId) && row.Text(" ") && row.Any()))
        return false;
      // The rows of one record repeat its approach and point and differ in their targets. A row
      // that disagrees with the one before makes the whole block fail.
      if (!current.Targets.empty() && !(current.Point == point && current.Approach == approach))
        return false;
      // The start and destination stand once in the block's head and are copied into its records.
      current.Location = location;
      current.Destination = destination;
      current.Approach = approach;
      current.Point = point;
      current.Targets.push_back(target);
    }
  }

  std::vector<std::string> lines_;
  size_t at_ = 0;
  ReportContents out_;
};

}  // namespace

// The parser lives for this one call; Parse returns a copy of its result.
ReportContents ReadReport(const std::string& text) { return ReportParser(text).Parse(); }
