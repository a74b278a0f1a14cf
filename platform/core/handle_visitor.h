#pragma once
// Walks the handles a component lists, so that the clone code can re-point the ones that name
// an object of the template at the matching copy. A component that keeps handles lists every
// one of them in its visitHandles, whether it stands alone, in a container or in a member
// struct:
//
//   void visitHandles(pl::HandleVisitor& v) override { v(Target, Spots, rows, hit.collider); }
//
// A field can be a Handle, a std::vector, std::array, std::optional or plain array of listable
// fields, or a struct with a visitHandles(pl::HandleVisitor&) of its own. Anything else does
// not compile, so a listed field is never silently skipped.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/object.h"

namespace pl {

class HandleVisitor {
 public:
  template <class... Fields>
  void operator()(Fields&... fields) {
    (field(fields), ...);
  }

 protected:
  HandleVisitor() = default;
  ~HandleVisitor() = default;
  // Called for every non-empty listed handle; may change what it names.
  virtual void visit(uint32_t& index, uint32_t& generation) = 0;

 private:
  template <class T>
  void field(Handle<T>& h) {
    if (h.index_) visit(h.index_, h.generation_);
  }
  template <class T, class A>
  void field(std::vector<T, A>& v) {
    for (T& x : v) field(x);
  }
  template <class T, std::size_t N>
  void field(std::array<T, N>& a) {
    for (T& x : a) field(x);
  }
  template <class T, std::size_t N>
  void field(T (&a)[N]) {
    for (T& x : a) field(x);
  }
  template <class T>
  void field(std::optional<T>& o) {
    if (o) field(*o);
  }
  template <class S>
    requires requires(S& s, HandleVisitor& v) { s.visitHandles(v); }
  void field(S& s) {
    s.visitHandles(*this);
  }
};

}  // namespace pl
