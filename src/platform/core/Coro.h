// The one place that names the coroutine library, so toolchains with only the experimental header
// need a change here alone.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace snail::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace snail::coro
#else
#include <experimental/coroutine>
namespace snail::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace snail::coro
#endif
