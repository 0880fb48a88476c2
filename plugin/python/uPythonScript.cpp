// SPDX-License-Identifier: MIT
#include "uPythonScript.h"

#include <pybind11/eval.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "uPythonRun.h"

namespace py = pybind11;

namespace {

// Callers pass the rest of a German sentence from the verb on, since the subject is put in front
// here. LoadScript catches the exception and hands its text on as the reason. As this never
// returns, Variable may end in its catch block without a value.
[[noreturn]] void Wrong(const std::string& sWhat) {
  throw std::runtime_error("das Python-Skript " + sWhat);
}

std::string ReadSource(const std::string& sFile) {
  std::ifstream oFile(sFile, std::ios::binary);
  std::ostringstream oText;
  oText << oFile.rdbuf();
  // A failed open has set the stream's fail bit, so one test after the copy covers it. An empty
  // file sets only oText's fail bit and yields an empty text, which ReadScript then refuses for
  // its missing "name".
  if (!oFile) {
    Wrong("lässt sich nicht lesen");
  }
  return oText.str();
}

// The script's variable sName as T; sKind names what it must be in the error text.
template <typename T>
T Variable(const py::dict& oScope, const char* sName, const char* sKind, T oDefault,
           bool lRequired = false) {
  // Serves the script's module variables and the dict of a single option alike. Only a missing
  // name gets oDefault: a variable that is there but set to None is cast like any other value, so
  // as a text it is an error.
  if (!oScope.contains(sName)) {
    if (lRequired) {
      Wrong(std::string("nennt keine Variable ") + sName + " (" + sKind + ")");
    }
    return oDefault;
  }
  try {
    return oScope[sName].cast<T>();
  } catch (const py::cast_error&) {
    Wrong(std::string("gibt ") + sName + " nicht als " + sKind + " an");
  }
}

// A key as the runner takes it: lower-case letters, digits and dashes.
bool IsKey(const std::string& sKey) {
  if (sKey.empty()) {
    return false;
  }
  for (const char c : sKey) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
      return false;
    }
  }
  return true;
}

// One entry of "options": a dict with key, label, min, max, default, and optionally tooltip and
// tag (what stands before the value in the runner's file names; by default the key's first
// letter).
TOptionSpec ReadOption(const py::handle oEntry, std::size_t iIndex) {
  const std::string sWhere = "options[" + std::to_string(iIndex) + "]";
  if (!py::isinstance<py::dict>(oEntry)) {
    Wrong("gibt " + sWhere + " nicht als dict an");
  }
  // The list owns the entry and oEntry is a bare handle, so the dict takes a reference of its own.
  const py::dict oOption = py::reinterpret_borrow<py::dict>(oEntry);
  const std::string sKey = Variable<std::string>(oOption, "key", "Text", "", true);
  if (!IsKey(sKey)) {
    Wrong("gibt " + sWhere + " den Schlüssel \"" + sKey +
          "\" (erlaubt: Kleinbuchstaben, Ziffern, Bindestrich)");
  }
  // These three are required, so the defaults passed here are never returned; they only fill the
  // parameter.
  const int iMin = Variable<int>(oOption, "min", "ganze Zahl", 0, true);
  const int iMax = Variable<int>(oOption, "max", "ganze Zahl", 0, true);
  const int iDefault = Variable<int>(oOption, "default", "ganze Zahl", iMin, true);
  // Both ends belong to the range: 1..10 takes the defaults 1 and 10 but not 0, and 5..5 takes
  // only 5.
  if (iMin > iMax || iDefault < iMin || iDefault > iMax) {
    Wrong("gibt " + sWhere + " einen Bereich " + std::to_string(iMin) + ".." +
          std::to_string(iMax) + " mit dem Vorgabewert " + std::to_string(iDefault) +
          ", der nicht passt");
  }
  // IsKey has refused an empty key, so the default tag is exactly one character: "width" gives
  // "w".
  return TOptionSpec::Integer(sKey, Variable<std::string>(oOption, "label", "Text", sKey),
                              Variable<std::string>(oOption, "tooltip", "Text", ""), iMin, iMax,
                              iDefault,
                              Variable<std::string>(oOption, "tag", "Text", sKey.substr(0, 1)));
}

// The two lists grow together and must keep the same order: a run pairs arOptionKeys[i] with the
// i-th value it is given to build the dict for trace.
void ReadOptions(const py::dict& oScope, TAlgorithmInfo& rInfo, TScript& rScript) {
  const py::list oOptions = Variable<py::list>(oScope, "options", "Liste", py::list());
  for (std::size_t i = 0; i < oOptions.size(); ++i) {
    rInfo.arOptions.push_back(ReadOption(oOptions[i], i));
    rScript.arOptionKeys.push_back(rInfo.arOptions.back().sKey);
  }
}

// "legend": (colour, label) pairs; "figures": (key, text) pairs.
void ReadLegendAndFigures(const py::dict& oScope, TAlgorithmInfo& rInfo, TScript& rScript) {
  using TPairs = std::vector<std::pair<TAlphaColor, std::string>>;
  for (const auto& [oColor, sLabel] :
       Variable<TPairs>(oScope, "legend", "Liste von (Farbe, Text)", {})) {
    rInfo.arLegend.push_back({{oColor}, sLabel});
  }
  using TTexts = std::vector<std::pair<std::string, std::string>>;
  for (const auto& [sKey, sText] :
       Variable<TTexts>(oScope, "figures", "Liste von (Schlüssel, Text)", {})) {
    rInfo.arFigures.push_back({TFigureSpec::TKind::Count, sKey, sText, false});
    // The position in this list is the figure's index in a run: TScriptRun sizes its values by it,
    // and SetFigure looks the key up here.
    rScript.arFigureKeys.push_back(sKey);
  }
}

// The letters to change, add or drop to turn sFrom into sTo.
std::size_t EditDistance(const std::string& sFrom, const std::string& sTo) {
  // A single row of the usual table is enough. Before step i, arRow[j] holds the distance from the
  // first i - 1 letters of sFrom to the first j of sTo; at the start that is j, all of them added.
  std::vector<std::size_t> arRow(sTo.size() + 1);
  for (std::size_t j = 0; j <= sTo.size(); ++j) {
    arRow[j] = j;
  }
  for (std::size_t i = 1; i <= sFrom.size(); ++i) {
    // Keeps the previous row's value at j - 1, which the loop has overwritten by the time it is
    // needed. For "ab" to "ba" the rows are 0 1 2, then 1 1 1, then 2 1 2: two swapped letters
    // cost 2.
    std::size_t iDiagonal = arRow[0];
    arRow[0] = i;
    for (std::size_t j = 1; j <= sTo.size(); ++j) {
      const std::size_t iAbove = arRow[j];
      arRow[j] = std::min(
          {arRow[j] + 1, arRow[j - 1] + 1, iDiagonal + (sFrom[i - 1] == sTo[j - 1] ? 0 : 1)});
      iDiagonal = iAbove;
    }
  }
  return arRow[sTo.size()];
}

// Throws for a module variable that is none the program reads but all but spelled as one
// ("optionz"): its value would be passed over without a word. Functions, classes and modules are
// the script's own.
void RefuseMisspelledVariables(const py::dict& oScope) {
  // A variable that ReadScript learns to read belongs in this list too. Any two names here must be
  // more than two letters apart, since a correct name is also compared with all the others;
  // "caption" and "options" are just 3 apart.
  static const char* const arKnown[] = {"name",        "caption",     "description", "product",
                                        "needs_start", "line_colour", "options",     "legend",
                                        "figures",     "start_text",  "done_text",   "trace"};
  const py::object oModuleType = py::module_::import("types").attr("ModuleType");
  for (const auto& [oName, oValue] : oScope) {
    const std::string sName = py::str(oName);
    // The underscore test also passes over __name__, __file__ and __builtins__, which ReadScript
    // itself puts into the scope.
    if (sName.empty() || sName[0] == '_' || PyCallable_Check(oValue.ptr()) != 0 ||
        py::isinstance(oValue, oModuleType)) {
      continue;
    }
    for (const char* sKnown : arKnown) {
      if (sName != sKnown && EditDistance(sName, sKnown) <= 2) {
        Wrong("nennt die Variable " + sName + ", die das Programm nicht kennt; gemeint ist wohl " +
              sKnown);
      }
    }
  }
}

}  // namespace

// Runs the whole script before it looks at any variable, so module-level code is executed on each
// reading, while trace is only stored for later runs. The caller must hold the GIL.
TAlgorithmInfo ReadScript(const std::string& sFile) {
  py::dict oScope;
  // Not "__main__", so a block the script guards with that name stays out when it is read here.
  oScope["__name__"] = "pixeltrace_script";
  oScope["__file__"] = sFile;
  oScope["__builtins__"] = py::module_::import("builtins");
  // The file name given to compile ends up in the code's frames and syntax errors. ScriptErrorText
  // finds the script's line by comparing it with sFile, so both must be the same string. The
  // source is passed as a Python str, so it has to be valid UTF-8.
  const py::object oCode =
      py::module_::import("builtins").attr("compile")(ReadSource(sFile), sFile, "exec");
  // The scope serves as the script's globals. Its functions hold on to it, so trace still finds
  // the module's variables and helpers after this function has returned.
  py::module_::import("builtins").attr("exec")(oCode, oScope);
  RefuseMisspelledVariables(oScope);

  // Kept for good, see TScript; listed where a leak checker finds them at exit.
  static auto* pScripts = new std::vector<std::unique_ptr<TScript>>;
  // The vector owns pointers, so the TScript stays at its address when later scripts make the
  // vector grow. The factory below and each TScriptRun rely on that address.
  TScript* pScript = pScripts->emplace_back(std::make_unique<TScript>()).get();
  pScript->sFile = sFile;
  TAlgorithmInfo oInfo;
  oInfo.sKey = Variable<std::string>(oScope, "name", "Text", "", true);
  if (!IsKey(oInfo.sKey)) {
    Wrong("gibt den Namen \"" + oInfo.sKey +
          "\" an (erlaubt: Kleinbuchstaben, Ziffern, Bindestrich)");
  }
  oInfo.sCaption = Variable<std::string>(oScope, "caption", "Text", "", true);
  oInfo.sDescription = Variable<std::string>(oScope, "description", "Text", "");
  oInfo.sPageTitle = oInfo.sCaption;
  oInfo.arPageText = {oInfo.sDescription};
  const std::string sProduct = Variable<std::string>(oScope, "product", "Text", "polylines");
  if (sProduct != "polylines" && sProduct != "robot") {
    Wrong("gibt product = \"" + sProduct + "\" an (erlaubt: \"polylines\", \"robot\")");
  }
  oInfo.enProduct = sProduct == "robot" ? TRunProduct::RobotPath : TRunProduct::Polylines;
  pScript->enProduct = oInfo.enProduct;
  // A robot's walk needs a start cell unless the script says otherwise; polylines by default do
  // not.
  oInfo.lNeedsStartCell = Variable<bool>(oScope, "needs_start", "True oder False",
                                         oInfo.enProduct == TRunProduct::RobotPath);
  pScript->oLineColor = Variable<TAlphaColor>(oScope, "line_colour", "Farbe", TAlphaColors::Black);
  ReadOptions(oScope, oInfo, *pScript);
  ReadLegendAndFigures(oScope, oInfo, *pScript);
  oInfo.sStartText = Variable<std::string>(
      oScope, "start_text", "Text",
      oInfo.lNeedsStartCell ? oInfo.sCaption + " - Bitte Startpunkt selektieren!" : oInfo.sCaption);
  oInfo.sDoneText =
      Variable<std::string>(oScope, "done_text", "Text", oInfo.sCaption + " ist fertig!");
  // pybind11 counts anything callable as a function. The number of parameters is not checked here,
  // so a trace with other ones fails only when a run calls it.
  if (!oScope.contains("trace") || !py::isinstance<py::function>(oScope["trace"])) {
    Wrong("hat keine Funktion trace(cells, options, start)");
  }
  pScript->oTrace = oScope["trace"];
  // Captures the pointer, so every copy of the description shares the one TScript. Making a run
  // calls no Python; TScriptRun::Run takes the GIL itself.
  oInfo.fnMakeRun = [pScript](IPixelCells& oCells, const TOptionValues& arValues) {
    return MakeScriptRun(*pScript, oCells, arValues);
  };
  return oInfo;
}
