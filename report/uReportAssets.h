// SPDX-License-Identifier: MIT
#pragma once

// The page's own style sheet and script, inline in it: the page opens from a folder, with no
// server and nothing fetched from anywhere.

// The style sheet's text, for a <style> element.
extern const char* const ReportStyle;

// The script's text, for a <script> element at the page's end. It sorts each table of class
// "sortierbar" by the column whose head is clicked (or given Enter), by the cells' "data-wert"
// (numbers where the head has data-art="zahl"; cells without a value last, either way), the
// second click the other way round. Loaded with "?selftest", the page checks itself once loaded
// and writes the outcome into the element "selbsttest" (data-ergebnis "ok" or "fehler", a line
// per finding): every column's sorting both ways, every picture loaded, every chart drawn, no
// script error; it leaves the leaderboard sorted by its first column, ascending.
extern const char* const ReportScript;
