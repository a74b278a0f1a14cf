/*
 * Decides whether one expectation holds and, if not, why. checkExpectation picks the comparison by
 * operator; equality and the search of a list go through jsonNearlyEqual, which recurses, so the
 * number tolerance applies at every depth. Ordering compares exactly. Types an operator cannot
 * handle give a failed outcome with a reason, not an exception.
 */
#include "apps/automation/expect.h"

#include <algorithm>
#include <cmath>

namespace pl::automation {
namespace {

struct OpName {
  ExpectOp op;
  const char* text;
};
// Read in both directions, by parseExpectOp and expectOpText; an operator left out here could not
// be parsed and would print as "?".
constexpr OpName kOps[] = {
    {ExpectOp::Equal, "=="},     {ExpectOp::NotEqual, "!="},     {ExpectOp::Less, "<"},
    {ExpectOp::Greater, ">"},    {ExpectOp::LessEqual, "<="},    {ExpectOp::GreaterEqual, ">="},
    {ExpectOp::Has, "has"},      {ExpectOp::Lacks, "lacks"},
};

bool nearlyEqualNumbers(double a, double b) {
  // The scale never falls below 1, so small numbers get an absolute tolerance: 0 and 0.00002
  // differ, while 1000 and 1000.005 are equal, since 0.005 is under about 0.01.
  double scale = std::max({1.0, std::abs(a), std::abs(b)});
  return std::abs(a - b) <= 1e-5 * scale;
}

// The caller must check the types first: the last line reads both values as strings, and get_ref
// throws on another type.
bool holds(const Json& container, const Json& v) {
  if (container.is_array())
    return std::any_of(container.begin(), container.end(),
                       [&](const Json& e) { return jsonNearlyEqual(e, v); });
  if (container.is_object()) return v.is_string() && container.contains(v.get_ref<const std::string&>());
  return container.get_ref<const std::string&>().find(v.get_ref<const std::string&>()) != std::string::npos;
}

ExpectOutcome fail(std::string reason) { return {false, std::move(reason)}; }

}  // namespace

std::optional<ExpectOp> parseExpectOp(std::string_view text) {
  for (const OpName& o : kOps)
    if (text == o.text) return o.op;
  return std::nullopt;
}

const char* expectOpText(ExpectOp op) {
  for (const OpName& o : kOps)
    if (o.op == op) return o.text;
  return "?";
}

bool jsonNearlyEqual(const Json& a, const Json& b) {
  // The tolerance covers integers too: 1000000 equals 1000001, as a difference of 1 is within
  // about 10.
  if (a.is_number() && b.is_number()) return nearlyEqualNumbers(a.get<double>(), b.get<double>());
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!jsonNearlyEqual(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    // With equal sizes, finding each key of a in b proves the key sets match, so one direction is
    // enough.
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !jsonNearlyEqual(*it, *other)) return false;
    }
    return true;
  }
  return a == b;
}

ExpectOutcome checkExpectation(const Json* actual, const std::string& missing, ExpectOp op,
                               const Json& expected) {
  // A path that leads nowhere fails every comparison: a misspelt name must not pass as "!=".
  if (!actual) return fail(missing);
  const Json& a = *actual;
  switch (op) {
    case ExpectOp::Equal:
      return jsonNearlyEqual(a, expected) ? ExpectOutcome{true, {}} : fail("the values differ");
    case ExpectOp::NotEqual:
      return !jsonNearlyEqual(a, expected) ? ExpectOutcome{true, {}} : fail("the values are equal");
    case ExpectOp::Less:
    case ExpectOp::Greater:
    case ExpectOp::LessEqual:
    case ExpectOp::GreaterEqual: {
      bool numbers = a.is_number() && expected.is_number();
      bool strings = a.is_string() && expected.is_string();
      if (!numbers && !strings)
        return fail(std::string("cannot order ") + a.type_name() + " and " + expected.type_name());
      int cmp;
      if (numbers) {
        double x = a.get<double>(), y = expected.get<double>();
        // No tolerance here: 0.30000000000000004 <= 0.3 fails although == passes.
        cmp = x < y ? -1 : (x > y ? 1 : 0);
      } else {
        cmp = a.get_ref<const std::string&>().compare(expected.get_ref<const std::string&>());
        cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
      }
      bool ok = (op == ExpectOp::Less && cmp < 0) || (op == ExpectOp::Greater && cmp > 0) ||
                (op == ExpectOp::LessEqual && cmp <= 0) || (op == ExpectOp::GreaterEqual && cmp >= 0);
      return ok ? ExpectOutcome{true, {}} : fail("the order does not hold");
    }
    case ExpectOp::Has:
    case ExpectOp::Lacks: {
      // A list can be searched for any value, an object or a string only for a string. Other pairs
      // fail `lacks` as well, so it cannot pass just because the search made no sense.
      bool searchable = a.is_array() || (a.is_object() && expected.is_string()) ||
                        (a.is_string() && expected.is_string());
      if (!searchable)
        return fail(std::string("cannot look for ") + expected.type_name() + " in " + a.type_name());
      bool found = holds(a, expected);
      if (op == ExpectOp::Has) return found ? ExpectOutcome{true, {}} : fail("it is not there");
      return !found ? ExpectOutcome{true, {}} : fail("it is there");
    }
  }
  return fail("unknown operator");
}

}  // namespace pl::automation
