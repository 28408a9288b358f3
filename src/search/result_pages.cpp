// The result pages of the enhanced double-jump search: one intermediate point
// per page in the work window, paged with the keyboard.
#include "search/result_pages.h"

#include <string_view>

#include "screen/console.h"
#include "screen/frames.h"
#include "navigation/navigation.h"
#include "search/point_text.h"
#include "universe/planet_table.h"

namespace {

// The work window's last row holds the continuation prompt.
constexpr int LastTargetRow = 6;

// Clears and fills whichever window is current, so both callers run it before DrawWorkFrame.
void WriteHeader(const CourseState& course) {
  ClearWindow();
  WriteLn("     Cat's-Claw 2.2 Enhanced Double Jump");
  WriteLn();
  Write("        Starting Point: (");
  WritePoint(course.LocationX, course.LocationY, 4, ',');
  WriteLn(") ");
  Write("        Destination   : (");
  WritePoint(course.DestinationX, course.DestinationY, 4, ',');
  WriteLn(")  ");
  WriteLn("  <Dwn> - next page     <Up> - previous page");
  WriteLn("  <ctrl+up> 1st page    <Esc> - go back     ");
}

void WritePageNumberLine(int page, int count) {
  Write("Intermediate point ");
  WriteInt(page, 2);
  Write(" of ");
  WriteInt(count, 2);
  WriteLn(":");
}

void WritePage(const IntermediateRecord& record, int page, int count) {
  WritePageNumberLine(page, count);
  Write("*    WP: (");
  WritePoint(record.ApproachX, record.ApproachY, 4, ',');
  Write(") IP: (");
  WritePoint(record.PointX, record.PointY, 4, ',');
  WriteLn(")");
  // The targets are packed from entry 1: the first empty entry ends them.
  for (int e = 1; e <= TargetListSize && record.Targets[e] != 0; ++e) {
    const int k = record.Targets[e];
    MoveCursor(6, CursorRow());
    Write("(");
    WriteInt(k, 3);
    Write(") ");
    WriteText(std::string_view(PlanetTable[k].Name, PlanetNameLength), 20);
    WriteLn();
    if (CursorRow() > LastTargetRow) {
      MoveCursor(1, CursorRow());
      Write("...press key to continue");
      WaitForKey();
      ClearWindow();
      WritePageNumberLine(page, count);
    }
  }
}

}  // namespace

void ShowDoubleJumpPages(const CourseState& course, IntermediateRecord* const* records,
                         int count) {
  WriteHeader(course);
  DrawWorkFrame();
  // An empty list has no records[0] to show.
  if (count <= 0) return;
  int page = 1;
  bool leave = false;
  while (!leave) {
    WritePage(*records[page - 1], page, count);
    uint8_t code = GetKey();
    // An extended key arrives as two codes; the second must be read here or it would count as
    // another key press.
    if (code == KeyExtended) {
      code = GetKey();
      if (code == ScanUp) page -= 2;
      // Ctrl+Up, as the legend names it, and Ctrl+End both select page 1.
      else if (code == ScanCtrlEnd || code == ScanCtrlUp) page = 0;
    }
    leave = code == KeyEsc;
    ClearWindow();
    // Every key moves on by one, so the cases above aim one page short: Up on page 3 gives 1, then
    // 2. Up on page 1 gives 0 and wraps to the last page; the last page plus one wraps to 1.
    page += 1;
    if (page == count + 1) page = 1;
    else if (page < 1) page = count;
  }
}

namespace {

void WaitAtPrompt() {
  MoveCursor(1, 7);
  Write("        Please press key to continue    ");
  WaitForKey();
}

}  // namespace

// Relies on the Distance measured by the search that turned the course down.
void ShowCourseOutsideSearch(const CourseState& course) {
  DrawWorkFrame();
  // Zero is tested before the general short case: 800 is out of range, 0 a waste of fuel, 3 too
  // close.
  if (course.Distance > LongestSearchedCourse)
    WriteLn("         Destination out of range!   ");
  else if (course.Distance == 0)
    WriteLn("         This would be a waste of fuel! ");
  else
    WriteLn("         Destination is too close!   ");
  WriteLn();
  Write("  F6 searches courses of ");
  WriteInt(ShortestSearchedCourse, 0);
  Write(" to ");
  WriteInt(LongestSearchedCourse, 0);
  WriteLn(" LY only.");
  WaitAtPrompt();
}

// The header's clearing removes the search's progress lines before the message appears.
void ShowNothingFound(const CourseState& course) {
  WriteHeader(course);
  DrawWorkFrame();
  WriteLn("     Sorry, Cat's-Claw was not able to   ");
  WriteLn("    find a suitable intermediate point!  ");
  WaitAtPrompt();
}
