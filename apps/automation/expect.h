#pragma once
// The comparisons of `expect PATH OP VALUE`.
//
// Numbers compare by value, ints and floats alike; == and != allow a tiny tolerance
// (1e-5, relative above 1) so that sums of frame times read as written. Lists and objects
// compare element by element under the same rule. < > <= >= order two numbers or two
// strings. `has` and `lacks`: a list holds an element equal to VALUE; an object has the
// member named VALUE; a string contains the text VALUE.
#include <optional>
#include <string>
#include <string_view>

#include "apps/automation/json.h"

namespace pl::automation {

enum class ExpectOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, Has, Lacks };

std::optional<ExpectOp> parseExpectOp(std::string_view text);
const char* expectOpText(ExpectOp op);

bool jsonNearlyEqual(const Json& a, const Json& b);

struct ExpectOutcome {
  bool passed = false;
  std::string reason;  // why it failed, when it did
};

// `actual` is null when the path led nowhere; `missing` then says why.
ExpectOutcome checkExpectation(const Json* actual, const std::string& missing, ExpectOp op,
                               const Json& expected);

}  // namespace pl::automation
