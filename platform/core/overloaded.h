#pragma once
// One visitor made of several lambdas, for std::visit over a variant:
//   std::visit(pl::Overloaded{[](int) {...}, [](const std::string&) {...}}, value);
namespace pl {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace pl
