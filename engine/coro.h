// The one place that includes the coroutine header: GCC 12 has <coroutine>, the web
// build's libc++ 13 only <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>) && !defined(_LIBCPP_VERSION)
#include <coroutine>
namespace pk::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace pk::coro
#elif __has_include(<coroutine>) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION >= 14000
#include <coroutine>
namespace pk::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace pk::coro
#else
#include <experimental/coroutine>
namespace pk::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace pk::coro
#endif
