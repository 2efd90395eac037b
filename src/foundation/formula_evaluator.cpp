#include "foundation/formula_evaluator.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/active_code_structure.h"
#include "foundation/formula_number.h"
#include "foundation/quantity_resolver.h"
#include "foundation/reference_chain.h"
#include "foundation/rounding.h"

namespace valmor {

namespace {

constexpr int kStackSize = 51;
constexpr int kParenthesisPriority = 1;
// Longest entry number of a measurement book.
constexpr size_t kMaxEntryDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The characters an expression may contain, as a table indexed by byte.
constexpr std::array<bool, 256> kAllowed = [] {
  std::array<bool, 256> allowed{};
  for (const char c : std::string_view(" !%()*+,-./[]^"))
    allowed[static_cast<unsigned char>(c)] = true;
  for (char c = '0'; c <= '9'; ++c) allowed[static_cast<unsigned char>(c)] = true;
  for (char c = 'A'; c <= 'Z'; ++c) allowed[static_cast<unsigned char>(c)] = true;
  return allowed;
}();

bool IsAllowed(char c) { return kAllowed[static_cast<unsigned char>(c)]; }

bool IsOperator(char c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '!';
}

int Priority(char op) {
  switch (op) {
    case '+':
    case '-':
      return 3;
    case '*':
    case '/':
      return 4;
    default:
      return 5;  // '^' and '!'
  }
}

bool IsNumberChar(char c) { return IsDigit(c) || c == ',' || c == '.' || c == '%'; }

// The b-th root of a. A negative a has a real root only for odd whole b.
std::optional<double> Root(double a, double b) {
  if (b == 0) return std::nullopt;
  if (a >= 0) return std::pow(a, 1.0 / b);
  if (std::trunc(b) != b || std::fmod(b, 2.0) == 0) return std::nullopt;
  return -std::pow(-a, 1.0 / b);
}

std::optional<double> Apply(char op, double a, double b) {
  double r = 0;
  switch (op) {
    case '+':
      r = a + b;
      break;
    case '-':
      r = a - b;
      break;
    case '*':
      r = a * b;
      break;
    case '/':
      if (b == 0) return std::nullopt;
      r = a / b;
      break;
    case '^':
      r = std::pow(a, b);
      break;
    default: {
      auto root = Root(a, b);
      if (!root) return std::nullopt;
      r = *root;
    }
  }
  if (!std::isfinite(r)) return std::nullopt;
  return r;
}

// A number at text[i]: optional sign, then the run of digits, ",", "." and
// "%". Advances i past what was read.
std::optional<double> ReadNumber(std::string_view text, size_t& i) {
  size_t j = i;
  double sign = 1;
  if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
    if (text[j] == '-') sign = -1;
    ++j;
  }
  const size_t runStart = j;
  while (j < text.size() && IsNumberChar(text[j])) ++j;
  std::string_view run = text.substr(runStart, j - runStart);
  i = j;
  bool percent = false;
  if (!run.empty() && run.back() == '%') {
    percent = true;
    run.remove_suffix(1);
  }
  auto value = FormulaNumberValue(run);
  if (!value) return std::nullopt;
  *value *= sign;
  return percent ? *value / 100 : *value;
}

std::optional<int> EntryNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text.size() > kMaxEntryDigits) return std::nullopt;
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The operands and the waiting operators of an evaluation, in fixed stacks
// of kStackSize entries. A push onto a full stack fails.
class OperatorStacks {
 protected:
  struct Operator {
    char op;
    int priority;
  };

  bool PushOperand(double value) {
    if (operandCount_ == kStackSize) return false;
    operands_[operandCount_++] = value;
    return true;
  }
  bool PushOperator(char op, int priority) {
    if (operatorCount_ == kStackSize) return false;
    operators_[operatorCount_++] = {op, priority};
    return true;
  }
  // Applies waiting operators while the top one has at least minPriority;
  // a "(" reached this way just leaves its inner value. False on an
  // arithmetic error.
  bool Reduce(int minPriority) {
    while (operatorCount_ > 0 && operators_[operatorCount_ - 1].priority >= minPriority) {
      const char op = operators_[--operatorCount_].op;
      if (op == '(') continue;
      if (operandCount_ < 2) return false;
      const double b = operands_[--operandCount_];
      const auto result = Apply(op, operands_[operandCount_ - 1], b);
      if (!result) return false;
      operands_[operandCount_ - 1] = *result;
    }
    return true;
  }
  // Pushes a binary operator after applying what binds at least as tightly.
  bool PushBinary(char op) {
    const int priority = Priority(op);
    return Reduce(priority) && PushOperator(op, priority);
  }

  double operands_[kStackSize];
  int operandCount_ = 0;
  Operator operators_[kStackSize];
  int operatorCount_ = 0;
};

class Evaluation : public OperatorStacks {
 public:
  Evaluation(std::string_view ownCode, QuantityResolver* resolver)
      : ownCode_(ownCode), resolver_(resolver) {}

  FormulaResult Run(std::string_view text);

 private:
  std::optional<double> ReadReference(std::string_view text, size_t& i);
  std::optional<double> ReferencedPosition(std::string_view code);
  std::optional<double> ReferencedEntry(std::string_view number);
  // On the first reference: the own position or entry joins the chain.
  void JoinOwnLink(bool bookEntries);

  std::string_view ownCode_;
  QuantityResolver* resolver_;
  bool ownJoined_ = false;
  bool hasOwn_ = false;
  std::string ownStorage_;
  int ownEntry_ = 0;
  std::optional<ReferenceChain> ownLink_;
};

std::optional<double> Evaluation::ReadReference(std::string_view text, size_t& i) {
  const size_t open = i;
  const size_t close = text.find(']', open + 1);
  const std::string_view inner = text.substr(
      open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
  i = close == std::string_view::npos ? text.size() : close + 1;
  if (resolver_ == nullptr) return std::nullopt;
  if (resolver_->Kind() == QuantityResolver::References::kBookEntries) {
    return ReferencedEntry(inner);
  }
  return ReferencedPosition(inner);
}

void Evaluation::JoinOwnLink(bool bookEntries) {
  if (ownJoined_) return;
  ownJoined_ = true;
  ReferenceLink own;
  if (bookEntries) {
    const auto number = EntryNumber(ownCode_);
    if (!number) return;
    ownEntry_ = *number;
    own = {true, ownEntry_, {}};
  } else {
    if (ownCode_.empty()) return;
    ownStorage_ = CodeToStorage(ownCode_);
    own = {false, 0, ownStorage_};
  }
  hasOwn_ = true;
  // The own position joins the chain, so that a reference coming back to it
  // from further down is recognised.
  if (!ReferenceChain::EndsWith(own)) ownLink_.emplace(own);
}

std::optional<double> Evaluation::ReferencedPosition(std::string_view code) {
  JoinOwnLink(false);
  const std::string storage = CodeToStorage(code);
  if (hasOwn_ && storage == ownStorage_) return std::nullopt;
  const ReferenceChain link(ReferenceLink{false, 0, storage});
  if (!link.entered()) return std::nullopt;
  return resolver_->PositionQuantity(storage);
}

std::optional<double> Evaluation::ReferencedEntry(std::string_view number) {
  JoinOwnLink(true);
  const auto entry = EntryNumber(number);
  if (!entry || (hasOwn_ && *entry == ownEntry_)) return std::nullopt;
  const ReferenceChain link(ReferenceLink{true, *entry, {}});
  if (!link.entered()) return std::nullopt;
  return resolver_->BookEntryQuantity(*entry);
}

FormulaResult Evaluation::Run(std::string_view text) {
  const int length = static_cast<int>(text.size());
  int open = 0;
  for (int i = 0; i < length; ++i) {
    if (!IsAllowed(text[i])) return {i + 1};
    if (text[i] == '(') ++open;
    if (text[i] == ')') --open;
  }
  if (open != 0) return {kFormulaError};

  // "Position 1" of the rules below is the first character that is not blank.
  size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;

  bool operandExpected = true;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const int position = static_cast<int>(i) + 1;
    if (c == ' ') {
      ++i;
      continue;
    }
    if (c == '-' && i == start && i + 1 < text.size() && text[i + 1] == '(') {
      if (!PushOperand(-1) || !PushBinary('*')) return {position};
      ++i;
      continue;
    }
    if (IsOperator(c)) {
      if (i == start || (c == '-' && operandExpected)) {
        const auto number = ReadNumber(text, i);
        if (!number) return {kFormulaError};
        if (!PushOperand(*number)) return {position};
        operandExpected = false;
        continue;
      }
      if (operandExpected) return {position};
      if (!Reduce(Priority(c))) return {kFormulaError};
      if (!PushOperator(c, Priority(c))) return {position};
      operandExpected = true;
      ++i;
      continue;
    }
    if (c == '(') {
      if (!operandExpected) return {position};
      if (!PushOperator('(', kParenthesisPriority)) return {position};
      ++i;
      continue;
    }
    if (c == ')') {
      if (operandExpected) return {position};
      if (!Reduce(kParenthesisPriority + 1)) return {kFormulaError};
      // A ")" without its "(" (the count balances, the order does not).
      if (operatorCount_ == 0) return {position};
      --operatorCount_;
      ++i;
      continue;
    }
    if (!operandExpected) return {position};
    const auto operand = c == '[' ? ReadReference(text, i) : ReadNumber(text, i);
    if (!operand) return {kFormulaError};
    if (!PushOperand(*operand)) return {position};
    operandExpected = false;
  }
  if (operandExpected) return {length + 1};
  if (!Reduce(0) || operandCount_ != 1) return {kFormulaError};
  return {kFormulaOk, Round2(operands_[0])};
}

// The shortcut for the lines nearly every text consists of: numbers of up to
// 15 digits (with or without "%"), "+" "-" "*" "/" "^", parentheses and
// blanks. It reads the line
// once, with the rules and the stacks of Evaluation, and builds the same
// operations on the same operands, so its value is the general one bit for
// bit. It gives up (false) on any other character, on any error and on
// anything unusual (long numbers, a second decimal point, full stacks,
// unbalanced parentheses); the general evaluation then reads the line again
// and finds the error text and position.
class PlainEvaluation : public OperatorStacks {
 public:
  bool Run(std::string_view text, double& value);
};

// Exact powers of ten for the fraction digits of a plain number.
constexpr double kPlainPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxPlainDigits = 15;

// Reads a number of up to kMaxPlainDigits digits at p, with an optional
// "%" behind it, as ReadNumber reads it: the digits as FormulaNumberValue
// reads them, times the sign, divided by 100 for "%". False for anything
// else.
inline bool ReadPlainNumber(const char*& p, const char* end, double sign, double& value) {
  unsigned long long mantissa = 0;  // wraps harmlessly past kMaxPlainDigits
  int digits = 0;
  int fractionDigits = 0;
  bool point = false;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - '0';
    if (digit < 10) {
      mantissa = mantissa * 10 + digit;
      fractionDigits += point;
      ++digits;
    } else if (*p == ',' || *p == '.') {
      if (point) return false;
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0 || digits > kMaxPlainDigits) return false;
  value = static_cast<double>(mantissa);
  // Dividing by 1 would change nothing; it is the costliest step of a number.
  if (fractionDigits > 0) value /= kPlainPowersOfTen[fractionDigits];
  value *= sign;
  if (p < end && *p == '%') {
    // Only a "%" that ends the run of number characters is a percent sign.
    if (++p < end && IsNumberChar(*p)) return false;
    value /= 100;
  }
  return true;
}

bool PlainEvaluation::Run(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && *p == ' ') ++p;
  if (p == end) return false;
  // The first character: a sign belongs to its number, except for "-(".
  if (*p == '-' && p + 1 < end && p[1] == '(') {
    operands_[operandCount_++] = -1;
    operators_[operatorCount_++] = {'*', 4};
    ++p;
  } else if (*p == '-' || *p == '+') {
    const double sign = *p == '-' ? -1 : 1;
    double number = 0;
    if (!ReadPlainNumber(++p, end, sign, number)) return false;
    operands_[operandCount_++] = number;
  }
  bool operandExpected = operandCount_ == 0 || operatorCount_ > 0;
  int open = 0;
  while (p < end) {
    const char c = *p;
    int priority = 0;
    switch (c) {
      case ' ':
        ++p;
        continue;
      case '(':
        if (!operandExpected || !PushOperator('(', kParenthesisPriority)) return false;
        ++open;
        ++p;
        continue;
      case ')':
        if (operandExpected || open == 0 || !Reduce(kParenthesisPriority + 1)) return false;
        --operatorCount_;
        --open;
        ++p;
        continue;
      case '-':
        if (operandExpected) {
          double number = 0;
          if (!ReadPlainNumber(++p, end, -1, number) || !PushOperand(number)) return false;
          operandExpected = false;
          continue;
        }
        priority = 3;
        break;
      case '+':
        priority = 3;
        break;
      case '*':
      case '/':
        priority = 4;
        break;
      case '^':
        priority = 5;
        break;
      default: {
        double number = 0;
        if (!operandExpected || !ReadPlainNumber(p, end, 1, number) || !PushOperand(number)) {
          return false;
        }
        operandExpected = false;
        continue;
      }
    }
    if (operandExpected || !Reduce(priority) || !PushOperator(c, priority)) return false;
    operandExpected = true;
    ++p;
  }
  if (operandExpected || open != 0 || !Reduce(0) || operandCount_ != 1) return false;
  value = operands_[0];
  return true;
}

}  // namespace

FormulaResult EvaluateFormula(std::string_view expression, std::string_view ownCode,
                              QuantityResolver* resolver) {
  PlainEvaluation plain;
  if (double value = 0; plain.Run(expression, value)) return {kFormulaOk, Round2(value)};
  return EvaluateFormulaGeneral(expression, ownCode, resolver);
}

FormulaResult EvaluateFormulaGeneral(std::string_view expression, std::string_view ownCode,
                                     QuantityResolver* resolver) {
  Evaluation evaluation(ownCode, resolver);
  return evaluation.Run(expression);
}

}  // namespace valmor
