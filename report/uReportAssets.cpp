// SPDX-License-Identifier: MIT
#include "uReportAssets.h"

// The raw string ends only at its css delimiter, so quotes need no escape and backslashes reach
// the browser untouched: \25B2 is read by CSS, not by C++. The colours used most often are
// variables in :root. Class names, ids and attributes here have to match the page's markup, and
// some are set by ReportScript: aria-sort on a heading picks the arrow up or down in place of the
// neutral one, and data-ergebnis="fehler" turns the self-test's border from green to orange. The
// tabellenrahmen class lets a wide table scroll by itself instead of widening the page.
const char* const ReportStyle = R"css(
:root { color-scheme: light; --rand: #c8ccd2; --blass: #f3f4f6; --text: #1d2127; --akzent: #0b5cad; }
* { box-sizing: border-box; }
body { margin: 0; font: 15px/1.45 system-ui, "Segoe UI", "DejaVu Sans", sans-serif; color: var(--text); background: #fff; }
header { padding: 18px 28px 10px; border-bottom: 1px solid var(--rand); background: var(--blass); }
header h1 { margin: 0 0 4px; font-size: 24px; }
header p { margin: 2px 0; color: #4a525c; }
nav { margin-top: 8px; }
nav a { margin-right: 18px; color: var(--akzent); text-decoration: none; font-weight: 600; }
main { padding: 6px 28px 40px; }
section { margin-top: 22px; }
h2 { font-size: 19px; margin: 0 0 6px; border-bottom: 2px solid var(--akzent); display: inline-block; padding-bottom: 2px; }
h3 { font-size: 16px; margin: 18px 0 6px; }
p.hinweis { margin: 4px 0 10px; color: #4a525c; max-width: 70em; }
.tabellenrahmen { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; font-variant-numeric: tabular-nums; }
th, td { padding: 4px 10px; border-bottom: 1px solid var(--rand); white-space: nowrap; }
td.zahl { text-align: right; }
thead th { position: sticky; top: 0; background: #e6e9ee; text-align: left; cursor: pointer; user-select: none; }
thead th.zahl { text-align: right; }
thead th:hover, thead th:focus { background: #d6dbe3; outline: none; }
thead th::after { content: " \2195"; color: #9aa1ab; font-weight: normal; }
thead th[aria-sort="ascending"]::after { content: " \25B2"; color: var(--akzent); }
thead th[aria-sort="descending"]::after { content: " \25BC"; color: var(--akzent); }
tbody tr:nth-child(even) { background: #fafbfc; }
td.leer { color: #9aa1ab; }
.reihe { display: flex; flex-wrap: wrap; gap: 14px 22px; align-items: flex-start; }
figure { margin: 0; }
figcaption { font-weight: 600; margin-bottom: 2px; }
svg.diagramm { display: block; font: 12px system-ui, "DejaVu Sans", sans-serif; }
svg.diagramm .gitter { stroke: #e3e6ea; stroke-width: 1; }
svg.diagramm .achsenlinie { stroke: #7b838d; stroke-width: 1; }
svg.diagramm .achse { fill: #4a525c; }
svg.diagramm .beschriftung { fill: var(--text); }
svg.diagramm .leer { fill: #9aa1ab; font-style: italic; }
svg.diagramm .whisker { stroke: #3d4650; stroke-width: 1.3; }
svg.diagramm .kasten { fill: #a9c8ea; stroke: #0b5cad; stroke-width: 1.3; }
svg.diagramm .median { stroke: #0a2f57; stroke-width: 3; }
svg.diagramm .mittel { fill: #E69F00; stroke: #6b4a00; stroke-width: 0.8; }
svg.diagramm .ausreisser { fill: none; stroke: #D55E00; stroke-width: 1.3; }
svg.diagramm .legende { fill: var(--text); }
details.muster { margin: 8px 0; border: 1px solid var(--rand); border-radius: 6px; padding: 4px 10px 8px; }
details.muster summary { cursor: pointer; font-weight: 600; padding: 4px 0; }
.karten { display: flex; flex-wrap: wrap; gap: 10px; margin-top: 6px; }
.karte { width: 176px; border: 1px solid var(--rand); border-radius: 5px; padding: 6px; background: #fff; }
.karte img, .karte .ohnebild { display: block; width: 164px; height: 123px; border: 1px solid #e3e6ea; }
.karte .ohnebild { display: flex; align-items: center; justify-content: center; color: #9aa1ab; }
.karte .titel { font-weight: 600; margin-top: 4px; overflow-wrap: anywhere; }
.karte .titel small { font-weight: normal; color: #4a525c; }
.karte dl { display: grid; grid-template-columns: auto auto; gap: 0 8px; margin: 2px 0 0; font-size: 13px; font-variant-numeric: tabular-nums; }
.karte dt { color: #4a525c; }
.karte dd { margin: 0; text-align: right; }
.karte.fehlgeschlagen { border-color: #D55E00; }
.karte .meldung { color: #a03a00; font-size: 13px; overflow-wrap: anywhere; }
#selbsttest { display: block; white-space: pre-wrap; margin: 20px 28px; padding: 8px; border: 2px solid #009E73; }
#selbsttest[data-ergebnis="fehler"] { border-color: #D55E00; }
)css";

// Makes the headings of each table.sortierbar sort by click, Enter or space. The heading's
// aria-sort is the only state: ascending turns to descending, anything else to ascending. Cells
// compare by data-wert, else by their text, as numbers where the heading has data-art="zahl";
// empty ones go last in both directions and ties keep their order. With ?selftest in the address,
// selbsttest waits for the load event so that pictures can be judged, clicks each heading of
// rangliste-tabelle twice, checks pictures and diagrams, and writes its findings to the element
// selbsttest. The error listener comes first to catch later script errors.
const char* const ReportScript = R"js(
"use strict";
(function () {
  var skriptFehler = [];
  window.addEventListener("error", function (e) {
    skriptFehler.push("Skriptfehler: " + e.message);
  });

  // A cell's value for sorting: a number, a text, or null where it has none.
  function wertVon(zelle, zahl) {
    var w = zelle.getAttribute("data-wert");
    if (w === null) {
      w = zelle.textContent;
    }
    if (w === "") {
      return null;
    }
    return zahl ? parseFloat(w) : w;
  }

  function vergleiche(a, b, zahl) {
    return zahl ? a - b : a.localeCompare(b, "de");
  }

  // Sorts the table's body by column i, stable, cells without a value last.
  function sortiere(tabelle, i, aufsteigend) {
    var kopf = tabelle.tHead.rows[0].cells[i];
    var zahl = kopf.getAttribute("data-art") === "zahl";
    var koerper = tabelle.tBodies[0];
    var zeilen = Array.prototype.slice.call(koerper.rows);
    var mitPlatz = zeilen.map(function (z, platz) {
      return { zeile: z, wert: wertVon(z.cells[i], zahl), platz: platz };
    });
    mitPlatz.sort(function (a, b) {
      if (a.wert === null || b.wert === null) {
        return a.wert === b.wert ? a.platz - b.platz : (a.wert === null ? 1 : -1);
      }
      var d = vergleiche(a.wert, b.wert, zahl);
      return d !== 0 ? (aufsteigend ? d : -d) : a.platz - b.platz;
    });
    mitPlatz.forEach(function (e) { koerper.appendChild(e.zeile); });
    Array.prototype.forEach.call(tabelle.tHead.rows[0].cells, function (k) {
      k.removeAttribute("aria-sort");
    });
    kopf.setAttribute("aria-sort", aufsteigend ? "ascending" : "descending");
  }

  document.querySelectorAll("table.sortierbar").forEach(function (tabelle) {
    Array.prototype.forEach.call(tabelle.tHead.rows[0].cells, function (kopf, i) {
      kopf.tabIndex = 0;
      var umschalten = function () {
        sortiere(tabelle, i, kopf.getAttribute("aria-sort") !== "ascending");
      };
      kopf.addEventListener("click", umschalten);
      kopf.addEventListener("keydown", function (e) {
        if (e.key === "Enter" || e.key === " ") {
          e.preventDefault();
          umschalten();
        }
      });
    });
  });

  // Whether the column's values, top to bottom, are in order, those without a value last.
  function geordnet(tabelle, i, aufsteigend) {
    var zahl = tabelle.tHead.rows[0].cells[i].getAttribute("data-art") === "zahl";
    var werte = Array.prototype.map.call(tabelle.tBodies[0].rows, function (z) {
      return wertVon(z.cells[i], zahl);
    });
    for (var k = 1; k < werte.length; ++k) {
      var a = werte[k - 1];
      var b = werte[k];
      if (a === null && b !== null) {
        return false;
      }
      if (a !== null && b !== null) {
        var d = vergleiche(a, b, zahl);
        if (aufsteigend ? d > 0 : d < 0) {
          return false;
        }
      }
    }
    return true;
  }

  function selbsttest() {
    var befunde = [];
    var pruefungen = 0;
    var tabelle = document.getElementById("rangliste-tabelle");
    if (tabelle) {
      var koepfe = tabelle.tHead.rows[0].cells;
      for (var i = koepfe.length - 1; i >= 0; --i) {
        var name = koepfe[i].textContent;
        koepfe[i].click();
        pruefungen += 2;
        if (!geordnet(tabelle, i, true) || koepfe[i].getAttribute("aria-sort") !== "ascending") {
          befunde.push("Spalte " + name + ": nach einem Klick nicht aufsteigend sortiert");
        }
        koepfe[i].click();
        if (!geordnet(tabelle, i, false) || koepfe[i].getAttribute("aria-sort") !== "descending") {
          befunde.push("Spalte " + name + ": nach dem zweiten Klick nicht absteigend sortiert");
        }
      }
      koepfe[0].click();
    }
    Array.prototype.forEach.call(document.images, function (bild) {
      ++pruefungen;
      if (!bild.complete || bild.naturalWidth === 0) {
        befunde.push("Bild nicht geladen: " + bild.getAttribute("src"));
      }
    });
    document.querySelectorAll("svg.diagramm").forEach(function (svg, i) {
      ++pruefungen;
      if (svg.getBBox().width <= 0 || svg.querySelectorAll("line, rect, polyline").length === 0) {
        befunde.push("Diagramm " + (i + 1) + " ist leer");
      }
    });
    befunde = befunde.concat(skriptFehler);
    var ausgabe = document.getElementById("selbsttest");
    ausgabe.hidden = false;
    ausgabe.setAttribute("data-ergebnis", befunde.length === 0 ? "ok" : "fehler");
    ausgabe.setAttribute("data-pruefungen", String(pruefungen));
    ausgabe.textContent = "Selbsttest: " + pruefungen + " Prüfungen, " + befunde.length +
        " Befunde" + (befunde.length ? "\n" + befunde.join("\n") : "");
  }

  if (/[?&]selftest(&|=|$)/.test(window.location.search)) {
    if (document.readyState === "complete") {
      selbsttest();
    } else {
      window.addEventListener("load", selbsttest);
    }
  }
})();
)js";
