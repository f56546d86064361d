#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace parvello {

template <typename Signature> class FunctionRef;

namespace detail {
// A callable that a FunctionRef<R(Args...)> (Ref) can refer to: anything
// callable so, but a FunctionRef itself, which is copied instead.
template <typename F, typename Ref, typename R, typename... Args>
concept BorrowableAs =
    !std::same_as<std::remove_cvref_t<F>, Ref> && std::is_invocable_r_v<R, F &, Args...>;
} // namespace detail

// A borrowed callable, for parameters that are only called during the call
// they are passed to (row bodies, row sources and sinks). Unlike
// std::function it never copies the callable, so a lambda with many
// captures costs no heap allocation. The callable must outlive the
// reference: never keep one beyond the call. A default one refers to
// nothing and tests false.
template <typename R, typename... Args> class FunctionRef<R(Args...)> {
public:
  FunctionRef() noexcept = default;

  // Converts implicitly, as std::function does.
  template <detail::BorrowableAs<FunctionRef, R, Args...> F>
  FunctionRef(F &&callable) noexcept
      : object_(const_cast<void *>(static_cast<const void *>(std::addressof(callable)))),
        call_([](void *object, Args... args) -> R {
          return (*static_cast<std::remove_reference_t<F> *>(object))(std::forward<Args>(args)...);
        }) {}

  R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }
  explicit operator bool() const noexcept { return call_ != nullptr; }

private:
  void *object_ = nullptr;
  R (*call_)(void *, Args...) = nullptr;
};

} // namespace parvello
