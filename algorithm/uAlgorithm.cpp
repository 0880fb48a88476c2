// SPDX-License-Identifier: MIT
#include "uAlgorithm.h"

#include <cctype>

TOptionSpec TOptionSpec::Integer(std::string sKey, std::string sLabel, std::string sToolTip,
                                 int iMin, int iMax, int iDefault, std::string sFileTag) {
  TOptionSpec oSpec;
  oSpec.enKind = TKind::Integer;
  oSpec.sKey = std::move(sKey);
  oSpec.sLabel = std::move(sLabel);
  oSpec.sToolTip = std::move(sToolTip);
  oSpec.iMin = iMin;
  oSpec.iMax = iMax;
  oSpec.iDefault = iDefault;
  oSpec.sFileTag = std::move(sFileTag);
  return oSpec;
}

TOptionSpec TOptionSpec::Choice(std::string sKey, std::string sLabel, std::string sToolTip,
                                std::vector<TOptionChoice> arChoices, int iDefault) {
  TOptionSpec oSpec;
  oSpec.enKind = TKind::Choice;
  oSpec.sKey = std::move(sKey);
  oSpec.sLabel = std::move(sLabel);
  oSpec.sToolTip = std::move(sToolTip);
  oSpec.iMin = 0;
  oSpec.iMax = static_cast<int>(arChoices.size()) - 1;
  oSpec.iDefault = iDefault;
  oSpec.arChoices = std::move(arChoices);
  return oSpec;
}

std::string TOptionSpec::JsonKey() const {
  std::string sJson;
  bool lUpper = false;
  for (const char c : sKey) {
    if (c == '-') {
      lUpper = true;
    } else {
      sJson += lUpper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      lUpper = false;
    }
  }
  return sJson;
}

std::string TOptionSpec::ValueText(int iValue) const {
  if (enKind == TKind::Choice && iValue >= 0 && iValue < static_cast<int>(arChoices.size())) {
    return arChoices[static_cast<std::size_t>(iValue)].sKey;
  }
  return std::to_string(iValue);
}

TOptionValues TAlgorithmInfo::DefaultValues() const {
  TOptionValues arValues;
  arValues.reserve(arOptions.size());
  for (const TOptionSpec& rOption : arOptions) {
    arValues.push_back(rOption.iDefault);
  }
  return arValues;
}

int TAlgorithmInfo::FindOption(const std::string& sOptionKey) const {
  for (std::size_t i = 0; i < arOptions.size(); ++i) {
    if (arOptions[i].sKey == sOptionKey) {
      return static_cast<int>(i);
    }
  }
  return -1;
}
