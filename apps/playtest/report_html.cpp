// The playtest's page: everything inline (style, the curve as SVG), nothing fetched, so that
// it opens from a file with no network.
#include <cmath>
#include <cstdio>
#include <string>

#include "apps/playtest/playtest_report.h"

namespace passline::playtest {

namespace {

// Each input character is looked at once, so the ampersand of an entity just written is not
// escaped again. Text that already holds entities does get a second escape, so call this once, on
// raw text. A single quote passes unchanged: the result fits element text and double-quoted
// attributes only.
std::string escaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The format must take exactly one double. The buffer keeps 31 characters and snprintf cuts off
// the rest.
std::string format(const char* f, double v) {
  char b[32];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

// The three known names keep their colour wherever they stand in the report; another name takes
// one by its place, and from index 3 these come round again.
const char* colourOf(const std::string& skill, size_t index) {
  if (skill == "beginner") return "#d6452f";
  if (skill == "casual") return "#e6a117";
  if (skill == "expert") return "#2e8b57";
  constexpr const char* kOthers[] = {"#3366cc", "#8e44ad", "#7f8c8d"};
  return kOthers[index % 3];
}

// How a skill's line is drawn: the weakest narrowest, each stronger one wider, with a dash and
// a marker of its own, so that lines lying on one another can still be told apart.
struct LineStyle {
  double width;
  const char* dash;  // an SVG dash array; empty for a solid line
  char shape;        // the marker: 'o' circle, 's' square, 'd' diamond
  double size;       // the marker's half width
};

// Indexes 0, 1 and 2 give widths 2.5, 5 and 7.5 with marker half widths 3.25, 4.5 and 5.75. Dash
// and shape repeat from index 3, but the width goes on growing, so two styles never match.
LineStyle lineStyleOf(size_t index) {
  constexpr const char* kDashes[] = {"", "10 5", ""};
  constexpr char kShapes[] = {'o', 's', 'd'};
  const double width = 2.5 + 2.5 * static_cast<double>(index);
  return {width, kDashes[index % 3], kShapes[index % 3], 2 + width / 2};
}

// Colour and title go into the markup as they are, so the caller escapes the title first. The
// shape's element stays open until the end because the title must be its child for a browser to
// show it as a tooltip.
std::string marker(const LineStyle& style, double cx, double cy, const std::string& colour, const std::string& title) {
  const double d = style.size;
  std::string open, close;
  switch (style.shape) {
    case 's':
      open = "<rect x=\"" + format("%.1f", cx - d) + "\" y=\"" + format("%.1f", cy - d) + "\" width=\"" +
             format("%.1f", 2 * d) + "\" height=\"" + format("%.1f", 2 * d) + "\"";
      close = "</rect>";
      break;
    case 'd': {
      // A diamond reaching only d from its centre would cover half the square's area. With 1.35 it
      // covers 2 x 1.35 x 1.35 = 3.645 d squared against the square's 4, so the markers look about
      // equally big.
      const double e = d * 1.35;
      open = "<polygon points=\"" + format("%.1f", cx) + "," + format("%.1f", cy - e) + " " + format("%.1f", cx + e) + "," +
             format("%.1f", cy) + " " + format("%.1f", cx) + "," + format("%.1f", cy + e) + " " + format("%.1f", cx - e) +
             "," + format("%.1f", cy) + "\"";
      close = "</polygon>";
      break;
    }
    default:
      open = "<circle cx=\"" + format("%.1f", cx) + "\" cy=\"" + format("%.1f", cy) + "\" r=\"" + format("%.1f", d) + "\"";
      close = "</circle>";
  }
  return open + " fill=\"" + colour + "\" stroke=\"#fff\" stroke-width=\"1\"><title>" + title + "</title>" + close;
}

// Win rate (0 to 100 %) against level number, one line per skill; bonus levels marked on the
// axis, the 90 % and 40 % marks of a gentle curve drawn faintly.
std::string curve(const PlaytestReport& r) {
  const int n = static_cast<int>(r.levels.size());
  constexpr double kW = 960, kH = 360, kLeft = 48, kRight = 16, kTop = 36, kBottom = 40;
  // The plot is 896 wide and 284 high. These sizes must agree with the viewBox, which is written
  // out as text below.
  const double plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  // Level 1 lies on the left edge and level n on the right, which needs levels numbered 1 to n.
  // With 11 levels, level 6 lands at 48 + 5 x 896 / 10 = 496. A single level would divide by zero,
  // so it goes in the middle.
  auto x = [&](int level) { return kLeft + (n > 1 ? (level - 1) * plotW / (n - 1) : plotW / 2); };
  // SVG's y grows downwards, so the rate is turned over: 1 gives 36, 0.4 gives 206.4 and 0 gives
  // 320.
  auto y = [&](double rate) { return kTop + (1 - rate) * plotH; };
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 960 360\" role=\"img\" "
                  "aria-label=\"win rate against level number, one line per skill\">\n";
  for (int pct = 0; pct <= 100; pct += 20) {
    const std::string yy = format("%.1f", y(pct / 100.0));
    s += "<line x1=\"" + format("%.1f", kLeft) + "\" x2=\"" + format("%.1f", kW - kRight) + "\" y1=\"" + yy +
         "\" y2=\"" + yy + "\" stroke=\"#ddd\"/>";
    s += "<text x=\"" + format("%.1f", kLeft - 6) + "\" y=\"" + yy + "\" dy=\"4\" text-anchor=\"end\">" +
         std::to_string(pct) + "%</text>\n";
  }
  for (double mark : {0.9, 0.4}) {
    const std::string yy = format("%.1f", y(mark));
    s += "<line x1=\"" + format("%.1f", kLeft) + "\" x2=\"" + format("%.1f", kW - kRight) + "\" y1=\"" + yy +
         "\" y2=\"" + yy + "\" stroke=\"#999\" stroke-dasharray=\"4 4\"/>\n";
  }
  // Thins the numbers so that they do not run together: 25 levels are labelled 1, 2, 4, 6 and so
  // on, 50 levels 1, 5, 10. Bonus stars are not thinned.
  const int every = n > 40 ? 5 : n > 20 ? 2 : 1;
  for (const LevelResult& l : r.levels) {
    const std::string xx = format("%.1f", x(l.number));
    if (l.number == 1 || l.number % every == 0)
      s += "<text x=\"" + xx + "\" y=\"" + format("%.1f", kH - kBottom + 16) + "\" text-anchor=\"middle\">" +
           std::to_string(l.number) + "</text>";
    if (l.bonus)
      s += "<text x=\"" + xx + "\" y=\"" + format("%.1f", kH - kBottom + 30) +
           "\" text-anchor=\"middle\" fill=\"#3366cc\"><title>bonus level " + std::to_string(l.number) +
           "</title>&#9733;</text>";
  }
  s += "\n<text x=\"" + format("%.1f", kLeft + plotW / 2) + "\" y=\"" + format("%.1f", kH - 2) +
       "\" text-anchor=\"middle\">level (&#9733; bonus)</text>\n";
  // Lines meet where two skills win alike (casual players and the expert at 100 %). The
  // stronger skill is drawn first, wider, under the weaker's narrower line, each with its own
  // dash and marker, so that a line lying on another still shows along both edges.
  const size_t count = r.skills.size();
  // The test comes before the decrement, so k runs from count - 1 down to 0 without the unsigned
  // value wrapping, and no skills means no pass.
  for (size_t k = count; k-- > 0;) {
    const std::string& skill = r.skills[k];
    const LineStyle style = lineStyleOf(k);
    const std::string colour = colourOf(skill, k);
    const std::string stroke = "stroke=\"" + colour + "\" stroke-width=\"" + format("%.1f", style.width) + "\"" +
                               (*style.dash ? std::string(" stroke-dasharray=\"") + style.dash + "\"" : std::string());
    // Markers are gathered apart from the points and written after the polyline: SVG paints in
    // document order, so they lie on top of their own line.
    std::string points, dots;
    for (const LevelResult& l : r.levels) {
      const SkillResult* sr = l.of(skill);
      // A level without players for this skill gets no point; the line runs straight between its
      // neighbours instead of dropping to 0 %.
      if (!sr || sr->players == 0) continue;
      const double px = x(l.number), py = y(sr->winRate());
      points += format("%.1f", px) + "," + format("%.1f", py) + " ";
      dots += marker(style, px, py, colour,
                     escaped(skill) + ", level " + std::to_string(l.number) + ": " + format("%.0f", 100 * sr->winRate()) +
                         "% won");
    }
    s += "<polyline fill=\"none\" stroke-linejoin=\"round\" " + stroke + " points=\"" + points + "\"/>\n" + dots + "\n";
    // The legend: a short stretch of the line with its marker, then the name.
    const double lx = kLeft + 10 + 130 * static_cast<double>(k);
    s += "<line x1=\"" + format("%.1f", lx) + "\" x2=\"" + format("%.1f", lx + 30) + "\" y1=\"12\" y2=\"12\" " + stroke +
         "/>" + marker(style, lx + 15, 12, colour, escaped(skill)) + "<text x=\"" + format("%.1f", lx + 36) +
         "\" y=\"16\" fill=\"" + colour + "\" font-weight=\"bold\">" + escaped(skill) + "</text>\n";
  }
  if (count > 1)
    s += "<text x=\"" + format("%.1f", kW - kRight) +
         "\" y=\"16\" text-anchor=\"end\" fill=\"#555\">where lines meet, the wider lies under the narrower</text>\n";
  return s + "</svg>\n";
}

// The result is already HTML and must not be escaped again. Causes come in the map's alphabetical
// order; with none the text is empty, which the caller uses to leave the skill out.
std::string causesText(const SkillResult& s) {
  std::string out;
  for (const auto& [cause, count] : s.causes)
    out += (out.empty() ? "" : "; ") + escaped(cause) + " &times;" + std::to_string(count);
  return out;
}

}  // namespace

std::string toHtml(const PlaytestReport& r) {
  std::string h =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
      "<title>Passline playtest</title>\n<style>\n"
      "body{font:14px/1.4 sans-serif;margin:24px;color:#222}"
      "table{border-collapse:collapse;margin-top:12px}"
      "th,td{border:1px solid #ccc;padding:3px 6px;text-align:left;vertical-align:top}"
      "th{background:#f3f3f3}td.n{text-align:right}svg{max-width:100%;height:auto;font-size:12px}"
      ".low{background:#fbe3df}.bonus{color:#3366cc}\n"
      "</style></head><body>\n<h1>Passline playtest</h1>\n";
  h += "<p>Catalogue <code>" + escaped(r.catalogue) + "</code>: " + std::to_string(r.levels.size()) + " levels, " +
       std::to_string(r.players) + " simulated players of each skill per level. A player stops at its first win or " +
       "when it gives up. Win rate: the share of players who won.</p>\n";
  h += "<h2>Difficulty curve</h2>\n" + curve(r);
  h += "<h2>Levels</h2>\n<table>\n<tr><th>#</th><th>file</th><th>mechanics</th>";
  for (const std::string& s : r.skills) h += "<th>" + escaped(s) + "<br><small>won, tries, seconds</small></th>";
  h += "<th>causes of loss</th><th>level check</th></tr>\n";
  for (const LevelResult& l : r.levels) {
    std::string mech;
    for (const std::string& m : l.mechanics) mech += (mech.empty() ? "" : ", ") + m;
    // The tutorial mark joins the list but not the count in brackets, which is of mechanics alone:
    // a tutorial with just a spring reads "spring, spring tutorial (1)".
    if (l.tutorial) mech += (mech.empty() ? "" : ", ") + std::string("spring tutorial");
    h += "<tr><td class=\"n\">" + std::to_string(l.number) + "</td><td" + (l.bonus ? " class=\"bonus\"" : "") + ">" +
         escaped(l.file) + (l.bonus ? " &#9733;" : "") + "</td><td>" + (mech.empty() ? "&mdash;" : mech) + " (" +
         std::to_string(l.mechanics.size()) + ")</td>";
    std::string causes;
    // The headings follow the report's skills and these cells the level's own, so both need the
    // same skills in the same order or the columns shift. Causes are collected meanwhile, as their
    // column comes after the last skill.
    for (const SkillResult& s : l.skills) {
      // Shades rates below the curve's lower mark: 1 win of 5 is shaded, 2 of 5 is not. A skill
      // without players has rate 0 but is left unshaded.
      const bool low = s.players > 0 && s.winRate() < 0.4;
      // Tries and seconds are means over the winners, so without a win there is a dash in their
      // place.
      h += "<td class=\"n" + std::string(low ? " low" : "") + "\"><b>" + format("%.0f", 100 * s.winRate()) + "%</b> " +
           (s.wins ? format("%.1f", s.triesToWin) + " &middot; " + format("%.0f", s.secondsToWin) + " s" : "&mdash;") +
           "</td>";
      if (const std::string c = causesText(s); !c.empty()) causes += "<b>" + escaped(s.skill) + "</b>: " + c + "<br>";
      if (s.failed > 0) causes += "<b>" + escaped(s.skill) + "</b>: " + std::to_string(s.failed) + " runs failed<br>";
    }
    h += "<td>" + causes + "</td><td>";
    // A check that did not run is told apart from one that found nothing; a file missing from the
    // map and one with an empty list both count as no findings.
    if (!r.findings) {
      h += "level check: not available";
    } else if (auto it = r.findings->find(l.file); it == r.findings->end() || it->second.empty()) {
      h += "no findings";
    } else {
      for (const std::string& f : it->second) h += escaped(f) + "<br>";
    }
    h += "</td></tr>\n";
  }
  h += "</table>\n</body></html>\n";
  return h;
}

}  // namespace passline::playtest
