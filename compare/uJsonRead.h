// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <utility>
#include <vector>

// A small JSON reader for the program's own sidecar files: the whole grammar (objects, arrays,
// strings, numbers, true, false, null), no more. Nesting is limited, so a hostile file cannot
// exhaust the stack.

struct TJsonValue {
  enum class TKind { Null, Bool, Number, String, Array, Object };

  TKind enKind = TKind::Null;
  bool lBool = false;
  double dNumber = 0.0;
  std::string sString;                                        // String; UTF-8
  std::vector<TJsonValue> arItems;                            // Array
  std::vector<std::pair<std::string, TJsonValue>> arMembers;  // Object, in file order

  // The member named sKey of an object, or null when there is none (or this is no object).
  const TJsonValue* Member(const std::string& sKey) const;
};

// Parses sText as one JSON value. False with a German reason naming the line where it went
// wrong.
bool ParseJson(const std::string& sText, TJsonValue& rValue, std::string& sError);
