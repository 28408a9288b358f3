// The route map: one self-contained SVG of the planets, the map's grid with
// its coordinates, every entry of a report and a legend.
#pragma once
#include <string>
#include <vector>

#include "map/map_planets.h"
#include "services/report_entries.h"

// Where a game coordinate lands in the picture: X grows to the right, Y
// upwards, as on a chart; `Scale` pixels per LY.
struct MapFrame {
  int MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;  // the gridded area, in LY
  double Scale = 1;
  double Margin = 40;  // pixels around the gridded area
  int GridStep = 100;  // LY between grid lines

  double PixelX(double x) const { return Margin + (x - MinX) * Scale; }
  double PixelY(double y) const { return Margin + (MaxY - y) * Scale; }
  double MapWidth() const { return 2 * Margin + (MaxX - MinX) * Scale; }
  double MapHeight() const { return 2 * Margin + (MaxY - MinY) * Scale; }
};

// A frame that holds every planet and every point of the report, on whole
// grid steps, about `longestSide` pixels along its longer side.
MapFrame FrameFor(const std::vector<MapPlanet>& planets, const ReportContents& report,
                  double longestSide = 1000);

// The whole SVG document.
std::string RenderSvgMap(const std::vector<MapPlanet>& planets, const ReportContents& report,
                         const MapFrame& frame);

// A planet's id, a blank and its name without trailing blanks, each byte as
// the program's screen shows it (code page 437), as UTF-8 ...
std::string PlanetLabel(const MapPlanet& planet);
// ... and escaped for XML, as its <title> holds it.
std::string PlanetTitle(const MapPlanet& planet);

// For a page that adds entries to a map it has drawn: the marks of
// `report`'s entries alone (what RenderSvgMap puts in its group "report"),
// and the legend for `report`, in `frame`.
std::string RenderReportMarks(const std::vector<MapPlanet>& planets, const ReportContents& report,
                              const MapFrame& frame);
std::string RenderLegend(const std::vector<MapPlanet>& planets, const ReportContents& report,
                         const MapFrame& frame);
