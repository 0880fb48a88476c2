// SPDX-License-Identifier: MIT
#include "uPyOptions.h"

#include <stdexcept>
#include <string>

namespace py = pybind11;

namespace {

// The option that sName names, by its JSON name or its command-line name with underscores; -1.
int OptionOfName(const TAlgorithmInfo& rAlgorithm, const std::string& sName) {
  // Only the command-line form needs this copy: max_line_width becomes max-line-width and is
  // compared with sKey, while maxLineWidth meets JsonKey() unchanged.
  std::string sKey = sName;
  for (char& c : sKey) {
    c = c == '_' ? '-' : c;
  }
  // The first match wins. Its index serves twice in TakeOptions, for the option's description and
  // for its place in rValues.
  for (std::size_t i = 0; i < rAlgorithm.arOptions.size(); ++i) {
    const TOptionSpec& rOption = rAlgorithm.arOptions[i];
    if (rOption.JsonKey() == sName || rOption.sKey == sKey) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Completes the message for an unknown name with the names that would have worked, in their JSON
// form only.
std::string KnownOptions(const TAlgorithmInfo& rAlgorithm) {
  if (rAlgorithm.arOptions.empty()) {
    return rAlgorithm.sKey + " hat keine Optionen";
  }
  std::string sNames;
  for (const TOptionSpec& rOption : rAlgorithm.arOptions) {
    sNames += (sNames.empty() ? "" : ", ") + rOption.JsonKey();
  }
  return "Optionen von " + rAlgorithm.sKey + ": " + sNames;
}

// The value oValue gives rOption; ValueError as the runner words it.
int ValueOf(const TOptionSpec& rOption, const py::handle& oValue) {
  const std::string sName = rOption.JsonKey();
  // Python's str() words the value, so an object of any type can be quoted in the messages below.
  const std::string sQuoted = "'" + py::str(oValue).cast<std::string>() + "'";
  if (rOption.enKind == TOptionSpec::TKind::Integer) {
    // In Python bool is a subclass of int; without the second test True would be taken as 1.
    if (py::isinstance<py::int_>(oValue) && !py::isinstance<py::bool_>(oValue)) {
      // Compared as Python ints, so that no value is too large to be told it is out of range.
      if (oValue >= py::int_(rOption.iMin) && oValue <= py::int_(rOption.iMax)) {
        return oValue.cast<int>();
      }
    }
    throw std::invalid_argument(sName + ": " + sQuoted + " ist keine ganze Zahl von " +
                                std::to_string(rOption.iMin) + " bis " +
                                std::to_string(rOption.iMax));
  }
  std::string sKeys;
  for (std::size_t i = 0; i < rOption.arChoices.size(); ++i) {
    const std::string& sChoice = rOption.arChoices[i].sKey;
    // The type is tested first because casting something other than a string throws. The
    // comparison is exact, upper and lower case included, and the result is the choice's position,
    // not its key.
    if (py::isinstance<py::str>(oValue) && oValue.cast<std::string>() == sChoice) {
      return static_cast<int>(i);
    }
    // Keys a, b and c come out as "a, b oder c"; testing i == 0 first keeps "oder" away from a
    // single choice.
    sKeys += (i == 0 ? "" : (i + 1 == rOption.arChoices.size() ? " oder " : ", ")) + sChoice;
  }
  throw std::invalid_argument(sName + ": " + sQuoted + " ist keiner der Werte " + sKeys);
}

}  // namespace

void TakeOptions(const TAlgorithmInfo& rAlgorithm, const py::kwargs& arOptions,
                 TOptionValues& rValues) {
  for (const auto& [oName, oValue] : arOptions) {
    const std::string sName = oName.cast<std::string>();
    const int iOption = OptionOfName(rAlgorithm, sName);
    // Must come before the cast below, which would turn -1 into a huge index.
    if (iOption < 0) {
      throw std::invalid_argument("unbekannte Option " + sName + " (" + KnownOptions(rAlgorithm) +
                                  ")");
    }
    const auto iIndex = static_cast<std::size_t>(iOption);
    // The two spellings of one option are two keywords to Python; given both, the later one
    // overwrites the earlier. If a value throws, the keywords before it are already stored in
    // rValues.
    rValues.at(iIndex) = ValueOf(rAlgorithm.arOptions[iIndex], oValue);
  }
}

// The way back from ValueOf: a choice is held as its index and leaves as its key.
py::object OptionValueObject(const TOptionSpec& rOption, int iValue) {
  if (rOption.enKind == TOptionSpec::TKind::Choice) {
    return py::str(rOption.ValueText(iValue));
  }
  return py::int_(iValue);
}
