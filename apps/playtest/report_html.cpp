// The playtest's page: everything inline (style, the curve as SVG), nothing fetched, so that
// it opens from a file with no network.
#include <cmath>
#include <cstdio>
#include <string>

#include "apps/playtest/playtest_report.h"

namespace passline::playtest {

namespace {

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

std::string format(const char* f, double v) {
  char b[32];
  std::snprintf(b, sizeof b, f, v);
  return b;
}

const char* colourOf(const std::string& skill, size_t index) {
  if (skill == "beginner") return "#d6452f";
  if (skill == "casual") return "#e6a117";
  if (skill == "expert") return "#2e8b57";
  constexpr const char* kOthers[] = {"#3366cc", "#8e44ad", "#7f8c8d"};
  return kOthers[index % 3];
}

// Win rate (0 to 100 %) against level number, one line per skill; bonus levels marked on the
// axis, the 90 % and 40 % marks of a gentle curve drawn faintly.
std::string curve(const PlaytestReport& r) {
  const int n = static_cast<int>(r.levels.size());
  constexpr double kW = 960, kH = 360, kLeft = 48, kRight = 16, kTop = 36, kBottom = 40;
  const double plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  auto x = [&](int level) { return kLeft + (n > 1 ? (level - 1) * plotW / (n - 1) : plotW / 2); };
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
  for (size_t k = 0; k < r.skills.size(); ++k) {
    const std::string& skill = r.skills[k];
    std::string points, dots;
    for (const LevelResult& l : r.levels) {
      const SkillResult* sr = l.of(skill);
      if (!sr || sr->players == 0) continue;
      const std::string xx = format("%.1f", x(l.number)), yy = format("%.1f", y(sr->winRate()));
      points += xx + "," + yy + " ";
      dots += "<circle cx=\"" + xx + "\" cy=\"" + yy + "\" r=\"3\" fill=\"" + colourOf(skill, k) + "\"><title>" +
              escaped(skill) + ", level " + std::to_string(l.number) + ": " + format("%.0f", 100 * sr->winRate()) +
              "% won</title></circle>";
    }
    s += "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" + std::string(colourOf(skill, k)) + "\" points=\"" +
         points + "\"/>\n" + dots + "\n";
    s += "<text x=\"" + format("%.1f", kLeft + 10 + 110 * k) + "\" y=\"16\" fill=\"" +
         colourOf(skill, k) + "\" font-weight=\"bold\">&#9632; " + escaped(skill) + "</text>\n";
  }
  return s + "</svg>\n";
}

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
    if (l.tutorial) mech += (mech.empty() ? "" : ", ") + std::string("spring tutorial");
    h += "<tr><td class=\"n\">" + std::to_string(l.number) + "</td><td" + (l.bonus ? " class=\"bonus\"" : "") + ">" +
         escaped(l.file) + (l.bonus ? " &#9733;" : "") + "</td><td>" + (mech.empty() ? "&mdash;" : mech) + " (" +
         std::to_string(l.mechanics.size()) + ")</td>";
    std::string causes;
    for (const SkillResult& s : l.skills) {
      const bool low = s.players > 0 && s.winRate() < 0.4;
      h += "<td class=\"n" + std::string(low ? " low" : "") + "\"><b>" + format("%.0f", 100 * s.winRate()) + "%</b> " +
           (s.wins ? format("%.1f", s.triesToWin) + " &middot; " + format("%.0f", s.secondsToWin) + " s" : "&mdash;") +
           "</td>";
      if (const std::string c = causesText(s); !c.empty()) causes += "<b>" + escaped(s.skill) + "</b>: " + c + "<br>";
      if (s.failed > 0) causes += "<b>" + escaped(s.skill) + "</b>: " + std::to_string(s.failed) + " runs failed<br>";
    }
    h += "<td>" + causes + "</td><td>";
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
